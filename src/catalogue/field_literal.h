#pragma once
// A piece of text that every record a search wants holds in one of its
// fields. A scan looks for it in the catalogue's bytes, as grep looks for a
// string, and passes over the records that do not hold it.
#include <string>

namespace ra {

struct FieldLiteral {
  std::string text;      // empty: any record may be wanted
  bool atStart = false;  // the field begins with text
  bool atEnd = false;    // the field ends with text; with atStart, the field is text
};

}  // namespace ra

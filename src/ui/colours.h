#pragma once
// Colour numbers of the text palette and the roles every screen uses them in.
namespace ra::colour {

constexpr int kBlack = 0, kBlue = 1, kCyan = 3, kRed = 4, kMagenta = 5, kBrown = 6, kLightGrey = 7, kDarkGrey = 8,
              kYellow = 14, kBrightWhite = 15;

// Start-up remaps 5 to bright white and 6 to light grey; both serve only as backgrounds.
constexpr int kDesk = 6;    // work area and unselected button faces
constexpr int kWindow = 3;  // window body, frames, labels
constexpr int kField = 5;   // entry fields, selected button faces
constexpr int kTitleBar = 1;

}  // namespace ra::colour

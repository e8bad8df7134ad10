#pragma once
// The code page 437 characters the screens draw, by what they show: frame
// corners and lines, blocks, pointers and arrows.
namespace ra::glyph {

constexpr char Cp437(int code) { return static_cast<char>(code); }

// Double-line frames.
constexpr char kFrameTopLeft = Cp437(201), kFrameTopRight = Cp437(187), kFrameBottomLeft = Cp437(200),
               kFrameBottomRight = Cp437(188), kFrameHorizontal = Cp437(205), kFrameVertical = Cp437(186);
// A single vertical line: the scroll bar's track.
constexpr char kLineVertical = Cp437(179);

// Window shadows and button shadows.
constexpr char kFullBlock = Cp437(219), kLowerHalfBlock = Cp437(220), kUpperHalfBlock = Cp437(223);

// Triangles that point at a selected button or mark a tagged find.
constexpr char kPointerRight = Cp437(16), kPointerLeft = Cp437(17);

// Scroll arrows and the marks of a run of finds on one volume; the triangles
// of the scroll bar's page steps.
constexpr char kArrowUp = Cp437(24), kArrowDown = Cp437(25);
constexpr char kTriangleUp = Cp437(30), kTriangleDown = Cp437(31);

}  // namespace ra::glyph

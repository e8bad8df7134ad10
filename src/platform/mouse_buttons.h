#pragma once
// The mouse driver's button mask: bit 0 left, bit 1 right, bit 2 middle.
namespace ra::mouse_button {
constexpr int kLeft = 1, kRight = 2, kMiddle = 4, kAll = 7;
}  // namespace ra::mouse_button

// Where the minimised dialog draws its icon: centred, an odd spare pixel to the left or upper margin.
#pragma once

// Signed and truncating toward zero: a client area 0 wide and an icon 32 wide give -15, not -16.
constexpr int CentredIconOffset(int clientExtent, int iconExtent) { return (clientExtent - iconExtent + 1) / 2; }

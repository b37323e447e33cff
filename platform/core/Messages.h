#pragma once

#include "WindowTypes.h"

// Window message numbers, with the values the original platform gave them:
// launchers put these numbers on the wire.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_XBUTTONDOWN = 0x020B;
constexpr UINT WM_XBUTTONUP = 0x020C;
constexpr UINT WM_USER = 0x0400;

// Key-message lParam fields.
constexpr LPARAM KF_REPEAT_MASK = 0xFFFF;
constexpr LPARAM KF_ALTDOWN_BIT = LPARAM{1} << 29;
constexpr LPARAM KF_PREVIOUS_STATE_BIT = LPARAM{1} << 30;

// Command messages: the command id travels in the low word of wParam.
constexpr UINT LOWORD(WPARAM value) { return static_cast<UINT>(value & 0xFFFFU); }
constexpr UINT HIWORD(WPARAM value) { return static_cast<UINT>((value >> 16U) & 0xFFFFU); }

// X-button messages: the button in the high word of wParam.
constexpr UINT XBUTTON1 = 0x0001;  // the mouse's back button
constexpr UINT XBUTTON2 = 0x0002;  // the mouse's forward button
constexpr UINT GET_XBUTTON_WPARAM(WPARAM wParam) { return HIWORD(wParam); }

// What a key or X-button message is about: its virtual-key code, or its
// button. Tables of keys and buttons match on the message and this.
constexpr UINT InputCodeOf(UINT message, WPARAM wParam) {
  return message == WM_XBUTTONDOWN || message == WM_XBUTTONUP ? GET_XBUTTON_WPARAM(wParam)
                                                              : static_cast<UINT>(wParam);
}

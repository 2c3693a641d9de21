#pragma once
// Keyboard keys by their position on a US layout (WASD stays WASD on AZERTY), with the names used
// in replay files and logs ("A", "Alpha1", "Space", "UpArrow", "F1", "Keypad0", ...).
#include <optional>
#include <string_view>

namespace engine {

// X-macro: one list of keys, so the enum and the name table cannot drift apart.
// clang-format off
#define ENGINE_KEY_CODES(X)                                                                          \
    X(None) X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q) X(R) \
    X(S) X(T) X(U) X(V) X(W) X(X) X(Y) X(Z)                                                         \
    X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4) X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8) X(Alpha9) \
    X(Space) X(Return) X(Escape) X(Backspace) X(Tab) X(Delete) X(Insert) X(Home) X(End) X(PageUp)      \
    X(PageDown) X(UpArrow) X(DownArrow) X(LeftArrow) X(RightArrow) X(LeftShift) X(RightShift)          \
    X(LeftControl) X(RightControl) X(LeftAlt) X(RightAlt) X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7)     \
    X(F8) X(F9) X(F10) X(F11) X(F12) X(Keypad0) X(Keypad1) X(Keypad2) X(Keypad3) X(Keypad4) X(Keypad5) \
    X(Keypad6) X(Keypad7) X(Keypad8) X(Keypad9) X(KeypadEnter) X(KeypadPlus) X(KeypadMinus)           \
    X(KeypadMultiply) X(KeypadDivide) X(KeypadPeriod) X(Minus) X(Equals) X(LeftBracket) X(RightBracket) \
    X(Semicolon) X(Quote) X(Comma) X(Period) X(Slash) X(Backslash) X(BackQuote)
// clang-format on

enum class KeyCode {
#define ENGINE_KEY_ENUM(name) name,
    ENGINE_KEY_CODES(ENGINE_KEY_ENUM)
#undef ENGINE_KEY_ENUM
        Count
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

/// The key's name as written in replay files ("Space"); "None" for out-of-range values.
std::string_view KeyCodeName(KeyCode key);
/// The key with this exact name, if there is one.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine

#pragma once
// Object tags the game compares against.
struct TagNamesC2 {
    /// The character's tag; every trigger of the course reacts only to it.
    static constexpr const char* Player = "Player";
    static constexpr const char* CoinPosition = "CoinPosition";
    static constexpr const char* Spring = "Spring";
};

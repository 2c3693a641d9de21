#pragma once
// Keys of the game's own stored values (settings store). Keys of records built from an id
// ("FEATURE_UNLOCKED_" + id, "using_item_" + list id) live with their records.
struct PrefKeysC2 {
    static constexpr const char* Stage_INDEX = "Stage_index";                    ///< not read or written
    static constexpr const char* FOV_SETING = "fov_seting";                      ///< float 0..1, default 0.5
    static constexpr const char* SENSITIVE_SETING = "sensitive_seting";          ///< float 0..1, default 0.5
    static constexpr const char* COIN = "coin";                                  ///< int, default 0
    static constexpr const char* STANDING_LAND_ID = "standing_land_id";          ///< not read or written
    static constexpr const char* SELECTED_WORLD_ID = "selected_world_id";        ///< string, default ""
    static constexpr const char* Stage_UNLOCKED_COUNT = "Stage_unlocked_count";  ///< int, default 0
    static constexpr const char* USE_ROTATE_CAMERA = "use_rotate_camera";        ///< not read or written
    static constexpr const char* CLEAR_Stage_OPEN_COUNT = "clear_Stage_open_count";  ///< stage-clear screen
    /// Role chosen on the first run (int, 0: none yet); written by the role-selection screen.
    static constexpr const char* SELECT_ROLE = "SelectRole";
};

#pragma once
// Save-wide clean-up shared by the debug reset button.
class KivUtility {
public:
    // Deletes every saved value of both stores and saves, then deletes the recordings, captures
    // and settings files ("*.rec", "*.gif", "*.set", "*.png") directly in the data folder.
    static void ClearSavedRecord();
};

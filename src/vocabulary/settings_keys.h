#pragma once

#include <juce_core/juce_core.h>

namespace zent {

// The editor.
inline const juce::String SHOW_TOOLTIPS{"SHOW_TOOLTIPS"};
inline const juce::String DISABLE_OPEN_GL{"DISABLE_OPEN_GL"};
inline const juce::String DEFAULT_UI_SCALE{"DEFAULT_UI_SCALE"};
inline const juce::String IGNORE_STORED_UI_SIZE{"IGNORE_STORED_UI_SIZE"};
inline const juce::String REMEMBER_UI_DIMENSIONS{"REMEMBER_UI_DIMENSIONS"};

// Patches.
inline const juce::String INIT_PATCH{"INIT_PATCH"};
inline const juce::String SAVE_SAMPLES_IN_PATCH{"SAVE_SAMPLES_IN_PATCH"};
inline const juce::String SORT_PATCHES_STRICTLY_ALPHABETICAL{"SORT_PATCHES_STRICTLY_ALPHABETICAL"};

// Folders. A list holds one full path per line, the newest first.
inline const juce::String LANE_SRC_DIRS{"LANE_SRC_DIRS"};
inline const juce::String LANE_SRC_SAVE_DIR{"LANE_SRC_SAVE_DIR"};
inline const juce::String USER_PATCH_DIRS{"USER_PATCH_DIRS"};
inline const juce::String USER_PATCH_SAVE_DIR{"USER_PATCH_SAVE_DIR"};
inline const juce::String PACK_DIRS{"PACK_DIRS"};

// The one key of the favourites file; all others are keys of the settings file.
inline const juce::String FAVS{"FAVS"};

} // namespace zent

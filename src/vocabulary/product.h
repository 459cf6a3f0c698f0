#pragma once

#include <juce_core/juce_core.h>

namespace zent {

inline const juce::String PRODUCT_NAME{"Tarvo"};
inline const juce::String PRODUCT_VERSION{"1.08"};
inline const juce::String MAKER_WEB_PAGE{"https://kelvaron.example"};

/// The first level below the application-data folders; the product's own folder is inside it.
inline const juce::String MAKER_FOLDER_NAME{"Kelvaron"};

/// The log lies directly in this folder of the user's application data, beside the product's folder.
inline const juce::String LOG_FOLDER_NAME{"Kelvaron"};
inline const juce::String LOG_FILE_NAME{"Tarvo_logfile.txt"};

inline const juce::String PATCH_FILE_EXTENSION{".tarvo"};
inline const juce::String LANE_SRC_EXTENSION{".trvln"};

// What lies in the product's folder of the user's data. The lane-source folder also makes a folder a pack.
inline const juce::String USER_PATCHES_FOLDER_NAME{"User Patches"};
inline const juce::String LANE_SOURCES_FOLDER_NAME{"lane_sources"};
inline const juce::String PACKS_FOLDER_NAME{"packs"};
inline const juce::String CRASH_REPORTS_FOLDER_NAME{"crashlogs"};
inline const juce::String FAVOURITES_FILE_NAME{"favs.txt"};
inline const juce::String USER_SUB_PRESETS_FILE_NAME{"user_sub_presets.txt"};
inline const juce::String REFUSED_DOWNLOADS_FILE_NAME{"refused_downloads.txt"};
inline const juce::String FACTORY_SUB_PRESETS_FILE_NAME{"factory_sub_presets.txt"}; ///< In the factory folder.

/// A downloaded archive with this in its name is taken for packs.
inline const juce::String PACK_ARCHIVE_MARK{"PackTarvo"};

/// The type of the root of the plug-in state and of a patch file.
inline const juce::String PLUGIN_STATE_TYPE{"Tarvo_Plugin"};

/// The layers of a sound: one for each timbre of a decomposition.
inline constexpr int NUM_LANES = 6;

} // namespace zent

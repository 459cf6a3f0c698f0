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

/// The type of the root of the plug-in state and of a patch file.
inline const juce::String PLUGIN_STATE_TYPE{"Tarvo_Plugin"};

/// The layers of a sound: one for each timbre of a decomposition.
inline constexpr int NUM_LANES = 6;

} // namespace zent

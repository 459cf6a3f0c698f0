#include "support/screens/editor_rig.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

TEST(Editor, ShowsEveryTab) {
    EditorRig rig;
    for (const auto* button : {"timbre_btn", "act_btn", "syn_btn", "fx_btn", "mod_btn"}) {
        rig.click(button);
        EXPECT_EQ(rig.model.ui_state.main_tab.get(), button);
        rig.save_picture(button);
    }
}

} // namespace
} // namespace zent

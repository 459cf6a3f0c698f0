/*
 * Parses layout text into trees of widgets and checks where they land, what is logged and which
 * objects survive. The reader held by the owner keeps the parsed definitions, add_kit fills a kit
 * from the definition that bears its name, and the root then places the children. The Layout
 * fixture's build() runs these steps in order, and DropZones adds two drop targets and a window
 * that stands in for mouse and file drags.
 */
#include "support/uikit/pixels.h"
#include "support/uikit/test_owner.h"
#include "support/uikit/test_window.h"
#include "uikit/controls/choice_widget.h"
#include "uikit/controls/text_buttons.h"
#include "uikit/layout/file_drop_layout.h"
#include "uikit/layout/tabbed_layout.h"
#include "uikit/opengl/ogl_layout.h"
#include "uikit/sliders/atv_slider.h"
#include "uikit/sliders/labeled_slider.h"
#include "uikit/ui_kit.h"

#include <gmock/gmock.h>

namespace zent {

namespace {

using testing::HasSubstr;
using testing::Not;

struct Layout : testing::Test {
    // Parsing has to come first, because add_kit looks for a definition named like the kit, here
    // "test". It may be called again on the same kit, as the table of container cases does.
    void build(const juce::String& text) {
        owner.layout_reader().parse(text);
        owner.layout_reader().add_kit(kit);
        root.setSize(200, 100);
        root.update_layout();
    }

    // Members are made in this order and destroyed in reverse: root needs both owner and kit, and
    // the kit goes before the owner its widgets were made with.
    TestOwner owner;
    UiKit kit{"test"};
    OGL_Layout& root = kit.make<OGL_Layout>("test", owner);
};

TEST_F(Layout, ContainersPlaceTheirChildren) {
    // Bounds read x, y, width, height. VL and HL share their length by weight, 1 by default: 1 + 1
    // + 2 = 4 parts of 100 give 25, 25 and 50. Thirds do not divide evenly, so the last child gets
    // 34 to end at 100. Margins are fractions of the child's own slot: L=0.2 of a 50 wide slot
    // moves x from 150 to 160. Margins that overlap give width 0, not a negative one. In FPL, X=-1
    // centres: (200 - 100) / 2 = 50.
    const struct {
        const char* container;
        std::vector<std::pair<const char*, const char*>> children_and_bounds;
    } cases[] = {
        {"VL", {{"", "0 0 200 25"}, {"", "0 25 200 25"}, {"H=2", "0 50 200 50"}}},
        {"VL", {{"", "0 0 200 33"}, {"", "0 33 200 33"}, {"", "0 66 200 34"}}},
        {"HL", {{"W=3 V=0.1", "0 10 150 80"}, {"L=0.2 B=0.5", "160 0 40 50"}}},
        {"HL", {{"", "0 0 200 100"}, {"W=0", "0 0 0 0"}}},
        {"LL", {{"A=0.1", "20 10 160 80"}, {"L=0.7 R=0.7", "140 0 0 100"}}},
        {"FPL", {{"X=-1 W=0.5", "50 0 100 100"}, {"X=0.25 Y=0.5 W=0.25 H=0.25", "50 50 50 25"}}},
    };
    for (const auto& [container, children] : cases) {
        auto text = "NL=test\n    " + juce::String(container) + "=parent";
        for (const auto& child : children)
            text << "\n        VL " << child.first;
        SCOPED_TRACE(text);
        build(text);

        auto& parent = *kit.find("parent");
        // Added last, so that the indices below still match the table. It is destroyed at the end
        // of each pass and thereby leaves parent before the next build.
        juce::Component stranger;
        parent.addAndMakeVisible(stranger);
        parent.resized();
        EXPECT_TRUE(stranger.getBounds().isEmpty());
        for (int index = 0; const auto& child : children)
            EXPECT_EQ(parent.getChildComponent(index++)->getBounds().toString(), child.second);
    }
}

// The SET lines stand after the lines that use them and still apply, so names are replaced only
// once the whole text is known. Where a parameter occurs twice the later one wins: WIDE W=3 ends
// up as W=3, not 2. The line that ends in && goes on in the next one.
constexpr auto EVERY_KIND = R"(# a comment
NL=other
    Label=foreign
NL=test
aspect_ratio 1.4
    VL=column   // another comment
        HL
            Label=label text="a & b" h_just=left WIDE
            TextEditor=editor text="salt & " &&
                tooltip = "pepper"
            Slider=slider style="bar"
            NonSelectableSlider=fixed style="bar" WIDE W=3
        SPACER
        TL=tabs
            LL=page_1
                TextButton=toggle tooltip="number #1" W=5
            FPL=page_2
                TextActionBtn=action W : 4 H=tall
        SVL=svl
            ATVSlider=dial
        SHL=shl
            Choice=choice
            ModSrcValue=value
            ?!
        NL=zone H=2
            code L=0.5
SET left -1
SET SPACER VL
SET WIDE W=2 S=0.1
NL=last
    Label=foreign
)";

// Writes a component as name(child child), recursively, for example page_1(toggle), and leaves out
// children without an id.
std::string tree_of(const juce::Component& component) {
    std::string children;
    for (const auto* child : layoutable_children(component))
        if (child->id.isNotEmpty())
            children += (children.empty() ? "" : " ") + tree_of(child->get_component());
    return component.getName().toStdString() + (children.empty() ? "" : "(" + children + ")");
}

TEST_F(Layout, BuildsEveryKindOfNodeAndKeepsNamedWidgetsWhenAppliedAgain) {
    // The text mentions zone and code only by id, so both must be in the kit before it is built;
    // an unknown id would be logged as failed.
    kit.make<FileDropLayout<H_Layout>>("zone", owner);
    auto& code = kit.make<TextLabel>("code", owner);
    build(juce::String(EVERY_KIND).replace("\n", "\r\n"));

    const auto expected = "test(column(HL_7_(label editor slider fixed) VL_13_ tabs(page_1(toggle) page_2(action)) "
                          "svl(dial) shl(choice) zone(code)))";
    EXPECT_EQ(tree_of(root), expected);
    EXPECT_EQ(kit.aspect_ratio, 1.4f);
    EXPECT_EQ(kit.find("foreign"), nullptr);
    EXPECT_TRUE(kit.get<SelectableLayout<V_Layout>>("svl") && kit.get<SelectableLayout<H_Layout>>("shl") &&
                kit.get<ATVSlider>("dial") && kit.get<ChoiceWidget>("choice") && kit.get<FixedPosLayout>("page_2"));

    auto* label = kit.get<TextLabel>("label");
    EXPECT_EQ(label->getText(), "a & b");
    EXPECT_EQ(label->h_just, -1.0f);
    EXPECT_EQ(label->W, 2.0f);
    EXPECT_EQ(kit.get<LabeledSlider>("fixed")->W, 3.0f);
    // On the line joined by && the & inside the quotes is dropped as well, which leaves two
    // spaces. A # starts a comment even inside quotes, so the toggle loses both the "1" and its
    // W=5, and W stays at 1.
    EXPECT_EQ(kit.get<TextLabel>("editor")->text, "salt  ");
    EXPECT_EQ(kit.get<TextLabel>("editor")->tooltip, "pepper");
    EXPECT_EQ(kit.get<TextToggleButton>("toggle")->tooltip, "number ");
    EXPECT_EQ(kit.get<TextToggleButton>("toggle")->W, 1.0f);
    EXPECT_EQ(kit.get<TextActionButton>("action")->W, 4.0f);
    // H=tall is no number and reads as 0.
    EXPECT_EQ(kit.get<TextActionButton>("action")->H, 0.0f);

    // A SafePointer turns null when its component is deleted. Applying the text again thus shows
    // that the label is the same object, hidden state included, while the container column was
    // replaced. Numbers are set afresh: T, absent from the text, falls back to 0 and L returns to
    // 0.5.
    const juce::Component::SafePointer<juce::Component> kept(label), container(kit.find("column"));
    label->setVisible(false);
    code.T = 0.3f;
    owner.layout_reader().apply_to_kit(kit);
    EXPECT_EQ(tree_of(root), expected);
    EXPECT_EQ(kit.find("label"), kept.getComponent());
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(container, nullptr);
    EXPECT_EQ(code.T, 0.0f);
    EXPECT_EQ(code.L, 0.5f);

    // Until now ModSrcValue had no maker and its line was passed over without an error; the next
    // apply adds the widget.
    owner.layout_reader().set_maker("ModSrcValue", [](UiOwner& ui) { return std::make_unique<TextLabel>(ui); });
    owner.layout_reader().apply_to_kit(kit);
    EXPECT_EQ(tree_of(*kit.find("shl")), "shl(choice value)");
    EXPECT_THAT(owner.logged().toStdString(), Not(HasSubstr("ERROR")));
}

TEST_F(Layout, LogsEachErrorAndBuildsTheRest) {
    build("NL=test\n"
          "     VL=crooked\n"
          "        Label=label bogus=1 text=2 W=3\n"
          "        nobody\n"
          "        NL=nowhere\n"
          "            Label=orphan\n"
          "        Label=last\n");
    // Neither an unknown parent nor an unknown child changes the tree. Asking for "last" as the
    // wrong type gives null and is logged too.
    kit.attach("ghost", "label");
    kit.attach("crooked", "phantom");
    EXPECT_EQ(kit.get<LabeledSlider>("last"), nullptr);
    {
        UiKit undefined("undefined");
        owner.layout_reader().add_kit(undefined);
    }

    EXPECT_EQ(tree_of(root), "test(crooked(label last))");
    EXPECT_EQ(kit.get<TextLabel>("label")->W, 3.0f);
    EXPECT_THAT(owner.layout_reader().get_kits(), testing::ElementsAre(&kit));
    for (const auto* line :
         {"ERROR: while parsing dynamic layout <line 2 > invalid indentation", "   '     VL=crooked'",
          "<line 3 > invalid parameter: 'bogus'", "<line 3 > invalid parameter: 'text'", "uikit nobody failed",
          "uikit nowhere failed", "uikit ghost failed", "uikit phantom failed", "uikit last failed",
          "Did not found definition of 'undefined'"})
        EXPECT_THAT(owner.logged().toStdString(), HasSubstr(line));
}

// The second add under a taken id has no effect, so the kit never refers to the stack object. The
// line VL=twice also picks up the existing label rather than making a VL.
TEST_F(Layout, AnIdStaysWithItsFirstComponent) {
    auto* first = new TextLabel(owner);
    TextLabel second(owner);
    kit.add("twice", first, true);
    kit.add("twice", &second, true);
    build("NL=test\n    VL=twice W=7");

    EXPECT_EQ(kit.find_owned("twice").get(), first);
    EXPECT_EQ(first->W, 7.0f);
    EXPECT_EQ(first->parent_id, "test");
}

TEST_F(Layout, OutlineFlagsLastUntilTheMainKitIsBuiltAgain) {
    build("NL=test\nFLAG_OUTER_RECT\n    VL=box\nNL=plugin_ui");
    EXPECT_EQ(snapshot(*kit.find("box")).getPixelAt(0, 0), juce::Colour(0xFF008000));

    // The box is not built again here; adding the main kit alone ends its outline.
    UiKit main_kit(MAIN_KIT_NAME);
    main_kit.make<V_Layout>(MAIN_KIT_NAME, owner);
    owner.layout_reader().add_kit(main_kit);
    EXPECT_TRUE(snapshot(*kit.find("box")).getPixelAt(0, 0).isTransparent());
}

TEST_F(Layout, TabsSwitchByNameAndDeleteOnlyTheirOwnPages) {
    auto& tabs = kit.make<TabbedLayout>("tabs", owner);
    build("NL=test\n    NL=tabs\n        VL=placed");
    owner.layout_reader().apply_to_kit(kit);
    auto page = std::make_unique<V_Layout>(owner);
    const juce::Component::SafePointer<juce::Component> added(page.get());
    tabs.add_tab(std::move(page), "added");
    EXPECT_EQ(tabs.getNumTabs(), 2);

    juce::StringArray changes;
    tabs._on_tab_change.connect(&kit, [&](int index, juce::String name) { changes.add(juce::String(index) + name); });
    // Only the first call changes anything: the repeated name is already selected and the unknown
    // one is ignored, so one signal arrives, with index 1.
    for (const auto* name : {"added", "added", "unknown"})
        tabs.set_tab(name);
    EXPECT_EQ(changes.joinIntoString(" "), "1added");
    EXPECT_EQ(tabs._tab_name.get(), "added");
    EXPECT_EQ(added->getBounds(), tabs.getLocalBounds());
    EXPECT_FALSE(kit.find("placed")->isVisible());

    // The page handed over by unique_ptr dies with its tab, whereas the page placed by the text
    // belongs to the kit and outlives its tab.
    tabs.remove_tab("added");
    tabs.remove_tab("placed");
    EXPECT_EQ(added, nullptr);
    EXPECT_NE(kit.find("placed"), nullptr);
}

struct DropZones : Layout {
    // The default initialisers below run before this body, so zone and partner are already in the
    // kit when the text that names them is built. Only zone handles files, and the partner link is
    // set on zone alone.
    DropZones() {
        build("NL=test\n    HL\n        Label=source\n        NL=zone text=\"DROP\"\n            Label=child\n"
              "        NL=partner");
        zone.partner = &partner;
        zone.item_interest = partner.item_interest = [](const DragDetails& item) { return item.description == "yes"; };
        zone.item_dropped = [this](const DragDetails& item) { dropped.add(item.description); };
        zone.file_interest = [](const juce::StringArray& files) { return files[0].endsWith(".wav"); };
        zone.file_dropped = [this](const juce::StringArray& files) { dropped.addArray(files); };
        zone.file_drop_text = [](const juce::StringArray& files) { return "LOAD " + files[0]; };
    }

    FileDropLayout<H_Layout>& zone = kit.make<FileDropLayout<H_Layout>>("zone", owner);
    FileDropLayout<V_Layout>& partner = kit.make<FileDropLayout<V_Layout>>("partner", owner);
    TestWindow window{root};
    juce::StringArray dropped;
};

TEST_F(DropZones, AnItemLightsTheZoneAndItsPartnerUntilItLeavesOrDrops) {
    auto& source = *kit.find("source");
    window.start_item_drag(source, "yes");
    window.move_to(zone);
    EXPECT_TRUE(zone.is_active() && partner.is_active());
    EXPECT_FALSE(kit.find("child")->isVisible());
    EXPECT_EQ(zone.get_shown_text(), "DROP");
    EXPECT_EQ(snapshot(partner).getPixelAt(1, 1), NamedColour("green").get());

    window.move_to(source);
    EXPECT_FALSE(zone.is_active() || partner.is_active());

    window.move_to(zone);
    window.release();
    EXPECT_FALSE(zone.is_active() || partner.is_active());
    EXPECT_EQ(dropped, juce::StringArray("yes"));
}

TEST_F(DropZones, TakesOnlyFilesOfInterestAndShowsAllChildrenAfterwards) {
    window.hover_files(zone, {"a.txt"});
    EXPECT_FALSE(zone.is_active());
    window.drop_files(zone, {"a.txt"});

    // Hidden by hand beforehand, to show that the end of a drag makes every child visible and does
    // not restore the earlier state.
    kit.find("child")->setVisible(false);
    window.hover_files(zone, {"a.wav"});
    EXPECT_EQ(zone.get_shown_text(), "LOAD a.wav");
    EXPECT_FALSE(partner.is_active());
    window.cancel_file_drag();
    EXPECT_TRUE(kit.find("child")->isVisible());

    // A drop may take the file away, so that it is of no interest afterwards.
    zone.file_interest = [this](const juce::StringArray&) { return dropped.isEmpty(); };
    window.drop_files(zone, {"a.wav"});
    EXPECT_EQ(dropped, juce::StringArray("a.wav"));
    EXPECT_FALSE(zone.is_active());
}

} // namespace

} // namespace zent

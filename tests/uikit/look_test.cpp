/*
 * Checks what widgets are drawn with: named colours, embedded pictures, the shared look and feel,
 * squares fitted into rectangles, and note names. Colours live in one process-wide ColourRegistry
 * that a NamedColour consults by name, so the tests that depend on its content fill it first.
 * Pictures are judged by counting pixels in a snapshot of the button that shows them.
 */
#include "support/fresh_home.h"
#include "support/uikit/pixels.h"
#include "support/uikit/test_owner.h"
#include "uikit/controls/svg_buttons.h"
#include "uikit/look/drawing.h"
#include "uikit/look/pictures.h"
#include "uikit/pitch_note.h"

#include <gmock/gmock.h>

namespace zent {

namespace {

using testing::HasSubstr;

juce::uint32 argb_of(const char* name) {
    return NamedColour(name).get().getARGB();
}

TEST(Colours, TheEmbeddedTextDefinesAllOfThem) {
    ColourRegistry::instance().clear();
    const NamedColour early("gold");
    read_default_colours();

    EXPECT_EQ(ColourRegistry::instance().size(), 87);
    EXPECT_EQ(argb_of("symb_on"), 0xFFB3B3B3);
    EXPECT_EQ(argb_of("fx_sel_off_clr"), 0x88E3C37C);
    EXPECT_EQ(argb_of("Gold"), 0xFFFF0000);
    EXPECT_EQ(early.get().getARGB(), 0u);

    // The copy follows its name: changing the field is enough for get() to return another colour.
    auto renamed = early;
    renamed.name = "shade3";
    EXPECT_EQ(renamed.get().getARGB(), 0xFF3D3D3D);
}

TEST(Colours, ReadsValuesAndAliasesAndSkipsTheRest) {
    // The loop puts a valid definition of x in front of each case. A line that is skipped
    // therefore leaves UNCHANGED, while a well-formed line whose value cannot be resolved
    // overwrites x with the fallback. Aliases are resolved as they are read: x = a keeps
    // 0x11111111 although a changes later, and x = b fails because b comes afterwards.
    constexpr juce::uint32 RED = ColourRegistry::FALLBACK_ARGB, UNCHANGED = 0x01020304;
    const std::pair<juce::String, juce::uint32> cases[] = {
        {"x = 0x11223344 # comment", 0x11223344},
        {"x=aaBBccDD// comment", 0xAABBCCDD},
        {"a = 0x11111111\r\nx = a\r\na = 0x22222222", 0x11111111},
        {"x = b\nb = 0x11111111", RED},
        {"x = 0X11223344", RED},
        {"x = 0x1122334", RED},
        {"x = two words", UNCHANGED},
        {"x = a = b", UNCHANGED},
        {"x", UNCHANGED},
        {"# x = 0x11223344", UNCHANGED},
    };
    for (const auto& [lines, argb] : cases) {
        const auto text = "x = 0x01020304\n" + lines;
        // With false the stream does not copy the bytes, so text must outlive it.
        juce::MemoryInputStream stream(text.toRawUTF8(), text.getNumBytesAsUTF8(), false);
        ColourRegistry registry;
        registry.read(stream);
        EXPECT_EQ(registry.get_colour("x").getARGB(), argb) << lines;
    }
}

TEST(Colours, TheUpdaterReplacesThemWhenItsFileChanges) {
    const FreshHome home;
    const auto file = home.dir.getChildFile("colours.txt");
    read_default_colours();
    ColourRegistryUpdater updater(file);
    int reloads = 0;
    updater.on_reloaded = [&] { ++reloads; };

    file.replaceWithText("only = 0xFF010203");
    // Called by hand, so nothing waits for a real timer. The second call finds the file unchanged
    // and reloads nothing. The size of 1 shows that the file replaces the whole set instead of
    // adding to it.
    updater.timerCallback();
    updater.timerCallback();
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(ColourRegistry::instance().size(), 1);

    // A deleted file counts as a change as well, but the colours read last stay in place.
    file.deleteFile();
    updater.timerCallback();
    EXPECT_EQ(reloads, 2);
    EXPECT_EQ(argb_of("only"), 0xFF010203);
}

TEST(Pictures, EverySymbolTakesItsStatesColourWholly) {
    TestOwner owner;
    for (const auto* name : {"plus", "power", "back", "next", "search", "link", "lock_open", "lock_close", "fav_on",
                             "fav_off", "burger_menu_2", "flip", "flop", "tri_fwd", "tri_down"}) {
        SvgActionButton button(owner, load_binary_svg(name + juce::String("_svg")));
        button.set_string_param("off_clr", "dark_blue");
        button.setSize(60, 60);

        // Any part of the picture that kept a colour of its own would likely show up as red, which
        // dark_blue hardly has. Red is read premultiplied, so faint edge pixels weigh little.
        const auto image = snapshot(button);
        EXPECT_GT(count_pixels(image, NamedColour("dark_blue").get()), 100) << name;
        int reddest = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                reddest = std::max<int>(reddest, image.getPixelAt(x, y).getPixelARGB().getRed());
        EXPECT_LE(reddest, 4) << name;
    }
}

TEST(Pictures, LogosLoadAndMissingPicturesAreLogged) {
    TestOwner owner;
    for (const auto* name : {"tarvo_logo_png", "zent_logo_png"}) {
        ResourceImage logo;
        logo.load(name);
        // A failed load keeps the image that is already there.
        logo.load("missing_png");
        EXPECT_GE(logo.image.getWidth(), 1024);
        EXPECT_TRUE(logo.image.getPixelAt(0, 0).isTransparent());
    }

    SvgActionButton button(owner, load_binary_svg("missing_svg"));
    button.set_string_param("frame_type", "flat");
    button.setSize(10, 10);
    // Only the frame is drawn: a border one pixel wide leaves 8 x 8 = 64 of the 100 pixels clear.
    EXPECT_EQ(count_pixels(snapshot(button), juce::Colours::transparentBlack), 64);
    EXPECT_THAT(owner.logged().toStdString(), HasSubstr("Can't access binary image 'missing_png'"));
    EXPECT_THAT(owner.logged().toStdString(), HasSubstr("Can't access binary svg 'missing_svg'"));
}

TEST(Look, IsTheDefaultWithTheEmbeddedTypefaceWhileAnyoneHoldsIt) {
    const auto is_installed = [] { return dynamic_cast<LookAndFeel*>(&juce::LookAndFeel::getDefaultLookAndFeel()); };
    {
        const SharedLookAndFeel first;
        // The temporary shares the object of first, and its end must not uninstall it while first
        // still holds on.
        EXPECT_EQ(&*SharedLookAndFeel(), &*first);
        EXPECT_TRUE(is_installed());
        for (const auto& font : {juce::Font(12.0f), juce::Font(12.0f, juce::Font::bold), first->getPopupMenuFont(),
                                 juce::TextEditor().getFont()})
            EXPECT_EQ(font.getTypefacePtr()->getName(), "Roboto Condensed");
    }
    EXPECT_FALSE(is_installed());
}

TEST(Drawing, SquaresAreJustified) {
    // The side is the shorter edge, 10, which leaves 21 spare; half of that, rounded down, gives x
    // = 10 + 10 = 20. Beyond -1 the square stays at the left edge, and 0.5 returns the rectangle
    // as it was.
    EXPECT_EQ(square_in({10, 0, 31, 10}).toString(), "20 0 10 10");
    EXPECT_EQ(square_in({10, 0, 30, 10}, -2.0f).toString(), "10 0 10 10");
    EXPECT_EQ(square_in({0, 5, 10, 30}, 0.0f, 1.0f).toString(), "0 25 10 10");
    EXPECT_EQ(square_in({10, 0, 30, 10}, 0.5f).toString(), "10 0 30 10");
}

TEST(PitchNote, NamesTheNearestNote) {
    // Octaves count from note 0, so 440 Hz, note 69, is A5. 452 Hz lies 0.47 semitones higher and
    // still rounds to A5. Both limits, 10 and 5000, are themselves excluded.
    const std::pair<double, const char*> cases[] = {{440.0, "A5"}, {452.0, "A5"},   {466.1638, "Bb5"}, {261.6256, "C5"},
                                                    {10.5, "E0"},  {4999.0, "D#9"}, {10.0, "?"},       {5000.0, "?"}};
    for (const auto& [hz, name] : cases)
        EXPECT_EQ(note_name_of_hz(hz, 440.0, 10.0), name) << hz;
    // Inside the limits, but about 77 semitones below 440 Hz and so below note 0, which has no
    // name.
    EXPECT_EQ(note_name_of_hz(5.0, 440.0, 1.0), "?");
}

} // namespace

} // namespace zent

/*
 * Turns layout text into component trees. Parsing only fills `nodes`; a kit changes when
 * `apply_to_kit` runs, which finds the kit's definition and passes its nodes in order to
 * `apply_directive` or `build_node`. The latter makes or looks up a component, sets its parameters
 * and attaches it to the innermost open container. Registered kits are held as plain pointers and
 * leave the list through their destruction signal.
 */
#include "uikit/layout/layout_reader.h"

#include "core/resources.h"
#include "uikit/controls/choice_widget.h"
#include "uikit/controls/text_buttons.h"
#include "uikit/layout/tabbed_layout.h"
#include "uikit/sliders/atv_slider.h"
#include "uikit/sliders/labeled_slider.h"
#include "uikit/text_lines.h"
#include "uikit/ui_kit.h"

#include <span>

namespace zent {

namespace {

template <typename T, typename... Args>
LayoutReader::Maker maker_of(Args... args) {
    // Captures the arguments by value, because the maker is stored in `kinds` and called long
    // after this function has returned.
    return [=](UiOwner& owner) { return std::make_unique<T>(owner, args...); };
}

std::unique_ptr<juce::Component> make_text_editor(UiOwner& owner) {
    auto label = std::make_unique<TextLabel>(owner);
    label->make_editable();
    return label;
}

// A definition opens with an unindented line such as "NL = main", whose tokens are "NL", "=" and
// "main"; `name_of` then yields "main".
bool starts_definition(const LayoutNode& node) {
    return node.level == 0 && node.head() == "NL";
}

/// The id in "kind = id".
const juce::String& name_of(const LayoutNode& node) {
    return node.tokens[2];
}

/// False if the node is no directive.
bool apply_directive(UiKit& kit, const LayoutNode& node) {
    // Directives count only at level 0. True tells the caller that the node is used up and must
    // not be built.
    if (node.level != 0)
        return false;

    if (node.head().equalsIgnoreCase("FLAG_OUTER_RECT"))
        outline_flags.outer = true;
    else if (node.head().equalsIgnoreCase("FLAG_INNER_RECT"))
        outline_flags.inner = true;
    else if (node.head().equalsIgnoreCase("ASPECT_RATIO"))
        kit.aspect_ratio = node.tokens[1].getFloatValue();
    else
        return false;
    return true;
}

} // namespace

// The flag `true` marks a container, whose id is kept as a possible parent for deeper nodes.
// "ModSrcValue" starts without a maker, and `build_node` passes over it until `set_maker` supplies
// one.
LayoutReader::LayoutReader(UiOwner& ui_owner, const Logging& instance_log)
    : owner(ui_owner), logging(instance_log), kinds{
                                                  {"VL", {maker_of<V_Layout>(), true}},
                                                  {"HL", {maker_of<H_Layout>(), true}},
                                                  {"TL", {maker_of<TabbedLayout>(), true}},
                                                  {"LL", {maker_of<Layered_Layout>(), true}},
                                                  {"FPL", {maker_of<FixedPosLayout>(), true}},
                                                  {"SVL", {maker_of<SelectableLayout<V_Layout>>(), true}},
                                                  {"SHL", {maker_of<SelectableLayout<H_Layout>>(), true}},
                                                  {"Label", {maker_of<TextLabel>()}},
                                                  {"TextEditor", {make_text_editor}},
                                                  {"Slider", {maker_of<LabeledSlider>(true)}},
                                                  {"NonSelectableSlider", {maker_of<LabeledSlider>(false)}},
                                                  {"ATVSlider", {maker_of<ATVSlider>()}},
                                                  {"TextButton", {maker_of<TextToggleButton>()}},
                                                  {"TextActionBtn", {maker_of<TextActionButton>("text")}},
                                                  {"Choice", {maker_of<ChoiceWidget>()}},
                                                  {"ModSrcValue", {}},
                                              } {}

LayoutReader::~LayoutReader() {
    // The slots connected in `add_kit` use `kits`, so they must be cut off before the members are
    // destroyed.
    unlink_all();
}

void LayoutReader::set_maker(const juce::String& kind, Maker maker) {
    // Replacing the maker of an existing kind keeps its container flag; a kind that is new here is
    // no container.
    kinds[kind].make = std::move(maker);
}

void LayoutReader::read_from_binary() {
    const auto bytes = find_resource("Layout_cpp");
    juce::MemoryInputStream text(bytes.data(), bytes.size(), false);
    parse(text);
    logging.write("Read dynamic layout from binary description.");
}

void LayoutReader::parse(juce::InputStream& text) {
    // Kits already built stay as they are until `apply_to_kit` is called for them again.
    nodes = parse_layout_text(text, [this](const auto& where, const auto& message) { report_error(where, message); });
}

void LayoutReader::parse(const juce::String& text) {
    juce::MemoryInputStream stream(text.toRawUTF8(), text.getNumBytesAsUTF8(), false);
    parse(stream);
}

void LayoutReader::add_kit(UiKit& kit) {
    kits.push_back(&kit);
    kit._on_dtor.connect(this, [this, &kit] { remove_kit(kit); });
    apply_to_kit(kit);
}

void LayoutReader::remove_kit(UiKit& kit) {
    std::erase(kits, &kit);
}

void LayoutReader::apply_to_kit(UiKit& kit) {
    kit.before_layout.emit();
    kit.clear_generated();
    // The flags are shared by the whole process, so only the main kit clears them. Directives in
    // other kits can switch them on but not off.
    if (kit.name == MAIN_KIT_NAME)
        outline_flags = {};

    const auto first = std::find_if(nodes.begin(), nodes.end(), [&](const LayoutNode& node) {
        return starts_definition(node) && name_of(node) == kit.name;
    });
    // The range ends at the next definition with another name. With "NL = a", "NL = a", "NL = b",
    // both parts of a are built; a further a after b is not reached.
    const auto last = std::find_if(first, nodes.end(), [&](const LayoutNode& node) {
        return starts_definition(node) && name_of(node) != kit.name;
    });
    // A found definition contains at least its own "NL" node, so the range is empty only if the
    // name is missing. The loop then does nothing, but `after_layout` is still emitted.
    if (first == last)
        report_error({}, "Did not found definition of '" + kit.name + "'");

    juce::StringArray parents;
    // Walks `nodes` in place, so nothing called from this loop may parse another text.
    for (const auto& node : std::span(first, last))
        if (!apply_directive(kit, node))
            build_node(kit, node, parents);

    kit.after_layout.emit();
}

void LayoutReader::build_node(UiKit& kit, const LayoutNode& node, juce::StringArray& parents) const {
    auto id = node.head();
    bool is_named = false;
    bool has_children = false;

    if (const auto found = kinds.find(node.head()); found != kinds.end()) {
        const auto& kind = found->second;
        if (kind.make == nullptr)
            return;

        is_named = node.tokens[1] == "=";
        has_children = kind.is_container;
        id = is_named ? name_of(node) : node.head() + "_" + juce::String(node.line_number) + "_";
        if (!kit.is_reserved_id(id))
            kit.add_generated(id, kind.make(owner), is_named && !kind.is_container);
    } else if (node.head() == "NL") {
        id = name_of(node);
        is_named = has_children = true;
    } else if (!is_identifier(node.head())) {
        // A head that is neither a kind nor "NL" is taken as the id of a component the kit already
        // has; one that cannot be an identifier is dropped.
        return;
    }

    // Closes the containers at this level and deeper. With parents main, row, col, a node at level
    // 1 leaves only main and is attached to it. If the text skips a level, the deepest container
    // still open becomes the parent.
    parents.removeRange(node.level, parents.size());
    if (auto* target = kit.get<Layoutable>(id)) {
        set_params(*target, node, is_named ? 3 : 1);
        if (!parents.isEmpty())
            kit.attach(parents[parents.size() - 1], id);
    }
    if (has_children)
        parents.add(id);
}

void LayoutReader::set_params(Layoutable& target, const LayoutNode& node, int first_token) const {
    // A number that has been taken out of the text must fall back to its default when the layout
    // is applied again. String parameters are not reset.
    target.reset_layout_numbers();

    // Each parameter takes three tokens: key, "=" and value.
    for (int index = first_token; index < node.tokens.size(); index += 3) {
        const auto& key = node.tokens[index];
        const auto& value = node.tokens[index + 2];
        // The opening quote decides which table is searched: text="Go" sets a string, text_h=0.5 a
        // float. An unquoted value for a string parameter is therefore reported as invalid.
        const bool is_string = value.startsWithChar('"');
        const bool is_known = is_string ? target.set_string_param(key, value.removeCharacters("\""))
                                        : target.set_float_param(key, value.getFloatValue());
        if (!is_known)
            report_error(node, "invalid parameter: '" + key + "'");
        else if (is_string) // A string may bring new parameters with it, as a slider's style does.
            target.on_params_applied();
    }
    target.on_params_applied();
}

void LayoutReader::report_error(const LayoutNode& where, const juce::String& message) const {
    logging.write("ERROR: while parsing dynamic layout <line " + juce::String(where.line_number) + " > " + message);
    logging.write("   '" + where.raw_line + "'");
}

} // namespace zent

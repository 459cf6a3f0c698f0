#include "params/mod_value_offsets.h"

namespace zent {

void ModValueOffsetComputer::add(std::shared_ptr<const IModValueSource> source,
                                 std::shared_ptr<const FloatValue> depth) {
    terms.push_back({std::move(source), std::move(depth)});
}

float ModValueOffsetComputer::global_offset() const {
    float sum = 0.0f;
    for (const auto& term : terms)
        sum += term.depth->get_value() * term.source->global_value();
    return sum;
}

float ModValueOffsetComputer::offset_for_voice(int voice_index) const {
    float sum = 0.0f;
    for (const auto& term : terms)
        sum += term.depth->get_value() * term.source->value_for_voice(voice_index);
    return sum;
}

ModValueOffsets::ModValueOffsets(int num_voices) : voice_offsets(static_cast<size_t>(num_voices)) {}

void ModValueOffsets::set_computer(const std::shared_ptr<ModValueOffsetComputer>& new_computer) {
    computer.set(new_computer);
    has_sources = new_computer != nullptr && new_computer->size() > 0;
}

void ModValueOffsets::update_global_offset() {
    // Polls even without sources: that is what lets go of the computer before.
    const auto current = computer.poll();
    global_offset.store(current != nullptr ? current->global_offset() : 0.0f, std::memory_order_relaxed);
}

void ModValueOffsets::update_voice_offset(int voice_index) {
    if (!is_voice(voice_index))
        return;

    // This runs for every parameter of every voice, and few are modulated. The rest never touch the hand-off slot.
    float offset = 0.0f;
    if (is_modulated())
        if (const auto current = computer.poll())
            offset = current->offset_for_voice(voice_index);

    voice_offsets[static_cast<size_t>(voice_index)].store(offset, std::memory_order_relaxed);
}

void ModValueOffsets::release_sources() {
    has_sources = false;
    computer.init(nullptr);
}

} // namespace zent

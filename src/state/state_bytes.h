#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace zent {

/// A state tree as the host keeps it. The binary form is also the whole content of a patch file.
juce::MemoryBlock state_to_bytes(const juce::ValueTree& state, bool as_xml);

/// The element in a block of the XML form, or null when the block holds none or nests too deeply to be parsed safely.
std::unique_ptr<juce::XmlElement> xml_from_state_bytes(const void* data, int size);

} // namespace zent

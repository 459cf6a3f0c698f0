/*
 * Asks a VST3 plug-in for its MIDI mapping through the SDK's bare interfaces, without JUCE's
 * hosting. The path runs from the library to its factory, then to a component and the edit
 * controller that the component names, which are initialised and connected. The controller's
 * parameters are collected first, because the answers are checked against them. Interface
 * references are held by owning pointers, but disconnecting and terminating are explicit steps
 * that must come before those pointers let go.
 */
#include "toolkit/midi_mapping.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstmidicontrollers.h>

#include <dlfcn.h>
#include <memory>
#include <set>
#include <stdexcept>

namespace zent {
namespace {

using namespace Steinberg;

/// A controller number is an int16: numbers past the SDK's last one are asked up to this one.
constexpr Vst::CtrlNumber HIGHEST_NUMBER_ASKED = 255;

// Gives back the one reference that an owning pointer stands for. Calls such as queryInterface and
// createInstance return an object with a reference already added for the caller, so the pointer
// adds none.
struct Releaser {
    void operator()(FUnknown* object) const {
        if (object != nullptr)
            object->release();
    }
};
template <typename Interface>
using Owned = std::unique_ptr<Interface, Releaser>;

// Empty when the object does not offer the interface, which callers use as the test for an
// optional one.
template <typename Interface>
Owned<Interface> query(FUnknown& object, const TUID iid) {
    void* found = nullptr;
    return Owned<Interface>(object.queryInterface(iid, &found) == kResultOk ? static_cast<Interface*>(found) : nullptr);
}

template <typename Interface>
Owned<Interface> create(IPluginFactory& factory, const TUID cid, const TUID iid) {
    void* made = nullptr;
    return Owned<Interface>(factory.createInstance(cid, iid, &made) == kResultOk ? static_cast<Interface*>(made)
                                                                                 : nullptr);
}

/// The bundle's library, entered as a host enters it; it stays loaded, as JUCE's hosting keeps its libraries.
IPluginFactory& enter_library(const juce::File& bundle) {
    // Searches the bundle at any depth and takes the first library found. If there is none, the
    // empty path is left to the checks below.
    const auto library_file = bundle.findChildFiles(juce::File::findFiles, true, "*.so").getFirst();
    // Resolves the symbols at once, so that a library with a missing one fails here, where dlerror
    // can give the reason.
    void* library = dlopen(library_file.getFullPathName().toRawUTF8(), RTLD_NOW);
    if (library == nullptr)
        throw std::runtime_error("cannot load the library of " + bundle.getFullPathName().toStdString() + ": " +
                                 dlerror());
    auto* enter = reinterpret_cast<bool (*)(void*)>(dlsym(library, "ModuleEntry"));
    auto* get_factory = reinterpret_cast<IPluginFactory* (*)()>(dlsym(library, "GetPluginFactory"));
    // The order matters: both functions must exist and the module must be entered before the
    // factory is asked for.
    IPluginFactory* factory = enter != nullptr && get_factory != nullptr && enter(library) ? get_factory() : nullptr;
    if (factory == nullptr)
        throw std::runtime_error(library_file.getFullPathName().toStdString() + " has no VST3 factory");
    return *factory;
}

std::string describe(int bus, int channel, int number, const std::string& what) {
    return "bus " + std::to_string(bus) + ", channel " + std::to_string(channel) + ", controller " +
           std::to_string(number) + ": " + what;
}

} // namespace

MidiMappingAnswers ask_midi_mapping(const juce::File& bundle) {
    auto& factory = enter_library(bundle);
    // Owns the reference that GetPluginFactory returned. Declared before the component and the
    // controller, it is released after them.
    const Owned<IPluginFactory> factory_reference(&factory);

    Owned<Vst::IComponent> component;
    // Stops at the first audio effect class that yields a component. A class that fails to yield
    // one leaves the pointer null, and the search goes on.
    for (int32 i = 0; i < factory.countClasses() && component == nullptr; ++i)
        if (PClassInfo info;
            factory.getClassInfo(i, &info) == kResultOk && juce::String(info.category) == kVstAudioEffectClass)
            component = create<Vst::IComponent>(factory, info.cid, Vst::IComponent_iid);
    if (component == nullptr || component->initialize(nullptr) != kResultOk)
        throw std::runtime_error("the bundle makes no component");

    TUID controller_cid;
    Owned<Vst::IEditController> controller;
    if (component->getControllerClassId(controller_cid) == kResultOk)
        controller = create<Vst::IEditController>(factory, controller_cid, Vst::IEditController_iid);
    if (controller == nullptr || controller->initialize(nullptr) != kResultOk) {
        // The component is already initialised here, so it has to be terminated before the
        // exception releases it.
        component->terminate();
        throw std::runtime_error("the bundle makes no edit controller");
    }
    const auto component_point = query<Vst::IConnectionPoint>(*component, Vst::IConnectionPoint_iid);
    const auto controller_point = query<Vst::IConnectionPoint>(*controller, Vst::IConnectionPoint_iid);
    // Connection points are optional, and the two are joined when both sides have one.
    if (component_point != nullptr && controller_point != nullptr) {
        component_point->connect(controller_point.get());
        controller_point->connect(component_point.get());
    }

    std::set<Vst::ParamID> parameters;
    for (int32 i = 0; i < controller->getParameterCount(); ++i)
        if (Vst::ParameterInfo info{}; controller->getParameterInfo(i, info) == kResultOk)
            parameters.insert(info.id);

    MidiMappingAnswers answers;
    // Without this interface nothing is asked and num_asked stays 0. With it the count is above 0
    // even for a plug-in without event buses, since buses -1 and 0 are still tried.
    if (const auto mapping = query<Vst::IMidiMapping>(*controller, Vst::IMidiMapping_iid)) {
        const int32 num_buses = component->getBusCount(Vst::kEvent, Vst::kInput);
        // Goes one past either end: with one bus it asks for -1, 0 and 1. If that bus has 16
        // channels, this makes 3 buses by 18 channels by 257 numbers, or 13878 questions.
        for (int32 bus = -1; bus <= num_buses; ++bus) {
            Vst::BusInfo info{};
            const bool is_bus =
                bus >= 0 && bus < num_buses && component->getBusInfo(Vst::kEvent, Vst::kInput, bus, info) == kResultOk;
            // No channels for a bus that does not exist, so that any mapping on it counts as a
            // fault below.
            const int num_channels = is_bus ? info.channelCount : 0;
            for (int channel = -1; channel <= std::max(num_channels, 16); ++channel)
                for (int number = -1; number <= HIGHEST_NUMBER_ASKED; ++number) {
                    ++answers.num_asked;
                    // Unlikely to be a parameter, so that an answer that leaves it is caught.
                    Vst::ParamID id = 0xfffffff0;
                    // A refusal is a valid answer anywhere, and adds to num_asked alone.
                    if (mapping->getMidiControllerAssignment(bus, static_cast<int16>(channel),
                                                             static_cast<Vst::CtrlNumber>(number), id) != kResultTrue)
                        continue;
                    // An answer is filed once, under the first test that it fails: bus or channel,
                    // then controller number, then parameter.
                    if (channel < 0 || channel >= num_channels)
                        answers.faults.push_back(describe(bus, channel, number, "mapped, with no such bus or channel"));
                    else if (number < 0 || number >= Vst::kCountCtrlNumber)
                        answers.faults.push_back(describe(bus, channel, number, "mapped, with no such controller"));
                    else if (!parameters.contains(id))
                        answers.faults.push_back(
                            describe(bus, channel, number, "mapped to " + std::to_string(id) + ", no parameter"));
                    else
                        ++answers.num_mapped;
                }
        }
    }

    // Undoes the setup in reverse: the two sides let go of each other while both are still
    // initialised, then the controller is terminated, then the component.
    if (component_point != nullptr && controller_point != nullptr) {
        controller_point->disconnect(component_point.get());
        component_point->disconnect(controller_point.get());
    }
    controller->terminate();
    component->terminate();
    return answers;
}

} // namespace zent

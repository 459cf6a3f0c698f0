// JUCE's hosting never unloads a library, so this test speaks VST3 itself.

#include "support/fresh_home.h"
#include "support/paths.h"
#include "support/stress_run.h"

#include <gtest/gtest.h>
#include <pluginterfaces/vst/ivstcomponent.h>

#include <dlfcn.h>

namespace zent {
namespace {

template <typename Function>
Function* entry_point(void* library, const char* name) {
    return reinterpret_cast<Function*>(dlsym(library, name));
}

void make_and_close_instance(Steinberg::IPluginFactory& factory, int lifetime_ms) {
    using namespace Steinberg;
    PClassInfo info;
    ASSERT_EQ(factory.getClassInfo(0, &info), kResultOk);
    Vst::IComponent* component = nullptr;
    ASSERT_EQ(factory.createInstance(info.cid, Vst::IComponent_iid, reinterpret_cast<void**>(&component)), kResultOk);
    EXPECT_EQ(component->initialize(nullptr), kResultOk);
    EXPECT_EQ(component->setActive(true), kResultOk);
    juce::Thread::sleep(lifetime_ms);
    component->setActive(false);
    component->terminate();
    component->release();
}

TEST(StressLibrary, IsUnloadedAndLoadedAgain) {
    const FreshHome home;
    auto random = stress_random();

    // A copy, which no earlier test of this process keeps loaded.
    const auto bundle = home.dir.getChildFile("Tarvo.vst3");
    ASSERT_TRUE(built_bundle().copyDirectoryTo(bundle));
    const auto path = bundle.findChildFiles(juce::File::findFiles, true, "*.so").getFirst().getFullPathName();

    const int rounds = stress_amount(3, 50);
    int times_unmapped = 0;
    for (int round = 0; round < rounds; ++round) {
        void* library = dlopen(path.toRawUTF8(), RTLD_NOW);
        ASSERT_NE(library, nullptr) << dlerror();
        ASSERT_TRUE(entry_point<bool(void*)>(library, "ModuleEntry")(library));
        auto* factory = entry_point<Steinberg::IPluginFactory*()>(library, "GetPluginFactory")();
        make_and_close_instance(*factory, pick(random, {0, 20, 200}));
        factory->release();
        ASSERT_TRUE(entry_point<bool()>(library, "ModuleExit")());
        ASSERT_EQ(dlclose(library), 0);

        if (void* still_loaded = dlopen(path.toRawUTF8(), RTLD_NOW | RTLD_NOLOAD))
            dlclose(still_loaded);
        else
            ++times_unmapped;

        // A thread that was left running would now find its code gone.
        juce::Thread::sleep(50);
    }
    std::printf("The system unmapped the library %d times of %d\n", times_unmapped, rounds);
}

} // namespace
} // namespace zent

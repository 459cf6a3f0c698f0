/*
 * Sets the process's environment variables and checks which folders the root functions derive from
 * them, falling back to JUCE's special locations. As the variables are shared by the whole
 * process, each test first makes a SavedVariables, whose destructor restores them even when an
 * assertion ends the test early.
 */
#include "platform/data_roots.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>
#include <windows.h>

namespace zent {
namespace {

const wchar_t* const VARIABLES[] = {L"USERPROFILE", L"APPDATA", L"PROGRAMDATA", L"ALLUSERSPROFILE"};

std::string path(const juce::File& folder) {
    return folder.getFullPathName().toStdString();
}

// A null value removes the variable.
void set(const wchar_t* name, const wchar_t* value) {
    SetEnvironmentVariableW(name, value);
}

/// Puts the variables back as they were.
struct SavedVariables {
    // With no buffer, the call returns the size needed, including the terminator, so 0 means unset
    // while an empty variable gives 1. Unset ones are kept as nullopt, to be removed again and not
    // set to empty text.
    SavedVariables() {
        for (const auto* name : VARIABLES)
            values.push_back(GetEnvironmentVariableW(name, nullptr, 0) == 0
                                 ? std::nullopt
                                 : std::optional(juce::SystemStats::getEnvironmentVariable(name, {})));
    }
    ~SavedVariables() {
        for (size_t i = 0; i < values.size(); ++i)
            set(VARIABLES[i], values[i] ? values[i]->toWideCharPointer() : nullptr);
    }

    // In the order of VARIABLES, one entry for each, as the destructor pairs them by index.
    std::vector<std::optional<juce::String>> values;
};

TEST(DataRoots, FollowTheSystemsVariablesWhereTheyAreSet) {
    const SavedVariables saved;
    const juce::File base("C:\\roots");
    set(L"USERPROFILE", L"C:\\roots\\profile");
    set(L"APPDATA", L"C:\\roots\\roaming");
    set(L"PROGRAMDATA", L"C:\\roots\\shared");
    EXPECT_EQ(path(user_home_root()), path(base.getChildFile("profile")));
    EXPECT_EQ(path(user_data_root()), path(base.getChildFile("roaming")));
    EXPECT_EQ(path(shared_data_root()), path(base.getChildFile("shared")));

    set(L"PROGRAMDATA", nullptr);
    set(L"ALLUSERSPROFILE", L"C:\\roots\\all users");
    // ALLUSERSPROFILE stands in once PROGRAMDATA is unset.
    EXPECT_EQ(path(shared_data_root()), path(base.getChildFile("all users")));

    // A variable that names no absolute path is as good as none.
    for (const auto* name : VARIABLES)
        set(name, L"relative");
    EXPECT_EQ(path(user_home_root()), path(juce::File::getSpecialLocation(juce::File::userHomeDirectory)));
    EXPECT_EQ(path(user_documents_root()), path(juce::File::getSpecialLocation(juce::File::userDocumentsDirectory)));
    EXPECT_EQ(path(user_data_root()), path(juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)));
    EXPECT_EQ(path(shared_data_root()),
              path(juce::File::getSpecialLocation(juce::File::commonApplicationDataDirectory)));
}

TEST(DataRoots, MoveIntoAHomeWithTheirUsualNames) {
    const SavedVariables saved;
    const juce::File home("C:\\elsewhere\\home");
    redirect_user_roots(home);
    EXPECT_EQ(path(user_home_root()), path(home));
    // Below the new home, documents and roaming data keep the usual Windows layout, so the data
    // root is C:\elsewhere\home\AppData\Roaming.
    EXPECT_EQ(path(user_documents_root()), path(home.getChildFile("Documents")));
    EXPECT_EQ(path(user_data_root()), path(home.getChildFile("AppData\\Roaming")));
}

} // namespace
} // namespace zent

#pragma once

namespace zent {

class ParamRegistry;
class Popups;
class UiOwner;
class UserMessage;
class ZentUndoManager;

/// What a widget or page may use of the editor and the instance, without knowing either. Copy it freely: all of it
/// outlives the widgets. Message thread.
struct Services {
    UiOwner& owner; ///< Layout reader, selection groups, log and settings.
    Popups& popups;
    ZentUndoManager& undo_manager;
    ParamRegistry& param_registry;
    UserMessage& user_message;
};

} // namespace zent

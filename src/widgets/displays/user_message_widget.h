#pragma once

#include "core/user_message.h"
#include "uikit/controls/text_label.h"

namespace zent {

/// The strip that shows the last message for the user: information in green, an error in red. The channel decides how
/// long a text stays. Message thread.
class UserMessageWidget : public TextLabel {
public:
    using TextLabel::TextLabel;

    void connect(std::shared_ptr<UserMessage> new_channel);
    void on_message(UserMessage::Msg message);

private:
    std::shared_ptr<UserMessage> channel;
};

} // namespace zent

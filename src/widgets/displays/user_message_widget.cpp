/*
 * Ties the label to a channel, which must not be null, and connects before requesting a post so
 * that a message emitted then arrives.
 */
#include "widgets/displays/user_message_widget.h"

namespace zent {

void UserMessageWidget::connect(std::shared_ptr<UserMessage> new_channel) {
    channel = std::move(new_channel);
    channel->_on_message.connect(this, &UserMessageWidget::on_message);
    channel->post_to_new_display();
}

void UserMessageWidget::on_message(UserMessage::Msg message) {
    set_text_colour(message.is_error ? "dialog_red" : "dialog_green");
    set_text(message.text);
}

} // namespace zent

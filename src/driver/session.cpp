/*
 * Resets a session; the messages must load before the default range is parsed from one.
 */
#include "session.h"

void reset_session(Session& s) {
    s = Session{};
    load_builtin_messages(s.messages);
    parse_range(message(s.messages, msg_default_range), s.settings.range);
}

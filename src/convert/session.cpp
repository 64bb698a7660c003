#include "convert/session.h"

#include <memory>

// Built anew where it lies: `s = Session{}` would first build the whole set on the stack.
void reset_session(Session& s) {
    std::destroy_at(&s);
    std::construct_at(&s);
}

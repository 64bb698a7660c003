#include "convert/session.h"

void reset_session(Session& s) { s = Session{}; }

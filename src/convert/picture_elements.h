// Handlers of BEGIN PICTURE and END PICTURE.
#pragma once

struct Session;

void begin_picture(Session& s);
void end_picture(Session& s);

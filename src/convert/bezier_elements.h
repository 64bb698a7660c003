// Handler of POLYBEZIER.
#pragma once

struct Session;

void convert_polybezier(Session& s);

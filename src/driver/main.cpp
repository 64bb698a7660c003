#include "session.h"
#include "driver/batch.h"
#include "platform/host.h"

namespace {
Session g_session;  // the run's one set of records, in static storage
}

int main(int argc, char** argv) {
    host_start_process();
    return run_program(g_session, argc, argv);
}

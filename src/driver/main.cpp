#include "driver/batch.h"
#include "driver/batch_run.h"
#include "platform/host.h"

namespace {
BatchRun g_run;  // the run's one set of records, in static storage
}

int main(int argc, char** argv) {
    host_start_process();
    argv = host_arguments(argc, argv);
    return run_program(g_run, argc, argv);
}

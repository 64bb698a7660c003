#include "driver/batch_run.h"

void reset_batch_run(BatchRun& run) {
    run.messages = MessageTable{};
    run.settings = RunSettings{};
    run.document = OutputDocument{};
    reset_session(run.conversion);
    load_builtin_messages(run.messages);
    parse_range(message(run.messages, msg_default_range), run.settings.range);
}

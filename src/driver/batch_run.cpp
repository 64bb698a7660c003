#include "driver/batch_run.h"

#include <memory>

// Each record is built anew where it lies: a temporary copy would put hundreds of kilobytes on
// the stack of the program's main thread.
void reset_batch_run(BatchRun& run) {
    if (!run.as_built) {
        std::destroy_at(&run.messages);
        std::construct_at(&run.messages);
        std::destroy_at(&run.settings);
        std::construct_at(&run.settings);
        std::destroy_at(&run.document);
        std::construct_at(&run.document);
        reset_session(run.conversion);
    }
    run.as_built = false;
    clear_written_documents(run.written);
    load_builtin_messages(run.messages);
    parse_range(message(run.messages, msg_default_range), run.settings.range);
}

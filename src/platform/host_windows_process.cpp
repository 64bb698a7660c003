// Windows host: the process. Its arguments come from the wide command line, its own path from the
// loader, and a console event (Ctrl-C outside a question, Ctrl-Break, closing the console) ends
// the run only after the unfinished temporary document is gone.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/windows_host.h"
#include "platform/windows_path.h"

namespace {

wchar_t g_temporary[kWidePathCapacity];
volatile LONG g_temporary_open = 0;
volatile LONG g_reading_console_key = 0;
UINT g_saved_output_code_page = 0;  // 0: the console's code page was not changed

void restore_code_page() {
    if (g_saved_output_code_page != 0) SetConsoleOutputCP(g_saved_output_code_page);
}

// Runs on a thread of its own. FALSE passes the event on to the system's handler, which ends the
// process as it would have without this one.
BOOL WINAPI on_console_event(DWORD event) {
    if (event == CTRL_C_EVENT && g_reading_console_key) return TRUE;  // _getwch gives it as key 3
    if (InterlockedCompareExchange(&g_temporary_open, 0, 1) == 1) DeleteFileW(g_temporary);
    restore_code_page();
    return FALSE;
}

bool is_console(DWORD which) {
    DWORD mode;
    HANDLE h = GetStdHandle(which);
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode);
}

}  // namespace

// Names and messages are UTF-8 inside the program, so the console is told to show UTF-8 while the
// program runs; the code page it had is given back at the end.
void host_start_process() {
    SetConsoleCtrlHandler(on_console_event, TRUE);
    if ((is_console(STD_OUTPUT_HANDLE) || is_console(STD_ERROR_HANDLE)) && GetConsoleOutputCP() != CP_UTF8) {
        g_saved_output_code_page = GetConsoleOutputCP();
        if (SetConsoleOutputCP(CP_UTF8)) std::atexit(restore_code_page);
        else g_saved_output_code_page = 0;
    }
}

// The command line as Windows keeps it, wide, split by the rules of CommandLineToArgvW, each
// argument converted to UTF-8 once for the whole run.
char** host_arguments(int& argc, char** argv) {
    static std::vector<std::string> texts;
    static std::vector<char*> pointers;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return argv;
    texts.clear();
    for (int i = 0; i < count; ++i) {
        std::string text(std::wcslen(wide[i]) * 3 + 1, '\0');
        if (!wide_to_utf8(wide[i], text.data(), text.size())) text.clear();
        text.resize(std::char_traits<char>::length(text.c_str()));
        texts.push_back(std::move(text));
    }
    LocalFree(wide);
    pointers.clear();
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    argc = count;
    return pointers.data();
}

bool host_own_executable(char* path, size_t capacity) {
    static wchar_t wide[kWidePathCapacity];
    DWORD n = GetModuleFileNameW(nullptr, wide, kWidePathCapacity);
    if (n == 0 || n >= kWidePathCapacity) return false;
    return wide_to_utf8(wide, path, capacity);
}

void host_exit(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(code);
}

void interrupt_cleanup_temporary(const wchar_t* host_path) {
    InterlockedExchange(&g_temporary_open, 0);
    size_t length = std::wcslen(host_path);
    if (length >= kWidePathCapacity) return;
    std::wmemcpy(g_temporary, host_path, length + 1);
    InterlockedExchange(&g_temporary_open, 1);
}

void interrupt_cleanup_temporary_done(const wchar_t* host_path) {
    if (g_temporary_open && std::wcscmp(host_path, g_temporary) == 0) InterlockedExchange(&g_temporary_open, 0);
}

void interrupt_reading_console_key(bool reading) { InterlockedExchange(&g_reading_console_key, reading ? 1 : 0); }

// The command-line runner on Windows: CreateProcessW with pipes for the three streams. The
// program's streams are in text mode there, so the runner reads them as text, CR LF as "\n", and
// the tests see the same texts as on POSIX. Paths are UTF-8, as inside the program.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "driver/program_runner.h"

namespace {

// Starts the program under test with CreateProcessW, feeds it bytes, gathers what it prints, and
// supplies the file and directory helpers behind ScratchDir on this host. Text is UTF-8 in the
// interface and UTF-16 at the system calls, with wide and narrow as the crossing points. A run
// goes from quoted arguments through three pipes to one writer and two reader threads, which must
// be joined before their buffers are turned into text. A directory, pipe or file copy that cannot
// be made aborts the test process, while a program that cannot be started is reported in the
// result.
constexpr DWORD kDeadlineMs = 30000;  // a child that waits longer has hung

std::wstring wide(const std::string& text) {
    if (text.empty()) return std::wstring();
    // The first call measures and the second fills. The length is given explicitly, so no
    // terminating NUL is counted in n. A length of 0 is an error for this function, hence the
    // early return for empty text.
    int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

std::string narrow(const std::wstring& text) {
    if (text.empty()) return std::string();
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// Works depth first, because RemoveDirectoryW removes only an empty directory. Failures are passed
// over, so a file that is still held open leaves its parents behind without stopping the caller.
void remove_tree(const std::wstring& path) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            // Following "." would recurse into the same directory without end, and ".." would
            // climb out of the tree.
            if (name == L"." || name == L"..") continue;
            std::wstring child = path + L"\\" + name;
            // DeleteFileW refuses a read-only file, so the attributes are reset first. The
            // directory test below uses the attributes the search found, which this reset does not
            // change.
            SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) remove_tree(child);
            else DeleteFileW(child.c_str());
        } while (FindNextFileW(search, &found));
        // An open search handle keeps the directory in use, so it must be closed before the
        // directory can be removed.
        FindClose(search);
    }
    RemoveDirectoryW(path.c_str());
}

// Ties a directory to the lifetime of this object. It must not be copied: the first of two copies
// to go would remove the directory under the other.
struct OwnedDirectory {
    std::string path;
    ~OwnedDirectory() {
        if (!path.empty()) remove_tree(wide(path));
    }
};

std::string make_temp_directory(const char* prefix) {
    wchar_t base[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, base);
    if (n == 0 || n > MAX_PATH) std::abort();
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // GetTempPathW ends its result with a backslash, so the prefix follows directly. The
        // process id keeps parallel test processes apart and the counter keeps calls within one
        // process apart. CreateDirectoryW fails on an existing name, so a leftover directory just
        // leads to the next number.
        std::wstring candidate = std::wstring(base) + wide(prefix) + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                 std::to_wstring(counter++);
        if (CreateDirectoryW(candidate.c_str(), nullptr)) return narrow(candidate);
    }
    std::abort();
}

// One argument as CommandLineToArgvW and the C run-time split it again: quoted when it holds a
// blank or a quote, backslashes doubled before a quote.
void append_quoted(std::wstring& line, const std::wstring& argument) {
    // An empty argument has to go on to the quoted form: without the "" it would vanish from the
    // command line.
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += argument;
        return;
    }
    line += L'"';
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are special only before a quote. The argument a\"b reaches the quote with
        // one pending backslash and gets 2 * 1 + 1 = 3, giving a\\\"b; before another character
        // the pending ones are written once each.
        line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(2 * backslashes, L'\\');
    line += L'"';
}

// CR LF as a text-mode stream reads it; a lone CR (the page break's) stays.
std::string as_text(const std::string& bytes) {
    // Only a CR directly before LF is dropped: "a\r\nb\rc" gives "a\nb\rc", and a CR at the very
    // end is kept.
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += bytes[i];
    return text;
}

// Runs on a thread of its own until ReadFile fails, which it does once the last write handle of
// the pipe is closed. The string belongs to that thread until it has been joined.
void drain(HANDLE from, std::string* into) {
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(from, chunk, sizeof chunk, &got, nullptr) && got > 0) into->append(chunk, got);
}

}  // namespace

ScratchDir::ScratchDir() : path_(make_temp_directory("drawport-cli-")) {}

ScratchDir::~ScratchDir() { remove_tree(wide(path_)); }

bool ScratchDir::exists(const std::string& name) const {
    return GetFileAttributesW(wide(at(name)).c_str()) != INVALID_FILE_ATTRIBUTES;
}
bool ScratchDir::is_directory(const std::string& name) const {
    DWORD attributes = GetFileAttributesW(wide(at(name)).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}
void ScratchDir::make_directory(const std::string& name) const {
    std::wstring path = wide(at(name));
    // Creates each level in turn, starting behind the scratch path and its separator: for "a/b"
    // first a, then a/b. The position counts UTF-16 units, so it comes from the widened path. A
    // level that exists already makes the call fail harmlessly.
    for (size_t i = wide(path_).size() + 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != L'/' && path[i] != L'\\') continue;
        CreateDirectoryW(path.substr(0, i).c_str(), nullptr);
    }
}

std::vector<std::string> ScratchDir::names(const std::string& subdirectory) const {
    std::vector<std::string> result;
    std::wstring directory = wide(subdirectory.empty() ? path_ : at(subdirectory));
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((directory + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return result;
    do {
        std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") result.push_back(narrow(name));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(result.begin(), result.end());
    return result;
}

ProgramRun ScratchDir::run(const std::vector<std::string>& arguments, const RunOptions& options) const {
    ProgramRun result;
    if (options.file_size_limit >= 0) {
        result.err = "file-size limits are not available on this host";
        return result;
    }
    const std::string& program = options.program.empty() ? builtin_program() : options.program;
    std::wstring application = wide(program);
    std::wstring line;
    append_quoted(line, application);
    for (const std::string& a : arguments) {
        line += L' ';
        append_quoted(line, wide(a));
    }

    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE in_read, in_write, out_read, out_write, err_read, err_write;
    if (!CreatePipe(&in_read, &in_write, &inheritable, 0) || !CreatePipe(&out_read, &out_write, &inheritable, 0) ||
        !CreatePipe(&err_read, &err_write, &inheritable, 0))
        std::abort();
    // The child must not inherit the test's own ends. If it held a copy of in_write, its standard
    // input would not end when the writer closes the original.
    for (HANDLE own : {in_write, out_read, err_read}) SetHandleInformation(own, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in_read;
    startup.hStdOutput = out_write;
    startup.hStdError = err_write;
    PROCESS_INFORMATION process{};
    std::wstring directory = wide(path_);
    // No console for the child: its standard input is the pipe, as in a script.
    BOOL started = CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                  nullptr, directory.c_str(), &startup, &process);
    // The child has its own copies by now. While the test kept these write ends open, the readers
    // would wait for more output even after the child had gone.
    for (HANDLE childs : {in_read, out_write, err_write}) CloseHandle(childs);
    if (!started) {
        for (HANDLE own : {in_write, out_read, err_read}) CloseHandle(own);
        result.err = "cannot start " + program;
        return result;
    }

    std::string out_bytes, err_bytes;
    // Both outputs are read while the child runs. Reading one after the other could deadlock, with
    // the child blocked on a full pipe that nobody empties.
    std::thread out_reader(drain, out_read, &out_bytes);
    std::thread err_reader(drain, err_read, &err_bytes);
    // The child may end before it has read all its input: a broken pipe then ends the writing.
    std::thread writer([&] {
        size_t written = 0;
        while (written < options.input.size()) {
            DWORD n = 0;
            DWORD chunk = static_cast<DWORD>(std::min<size_t>(options.input.size() - written, 65536));
            if (!WriteFile(in_write, options.input.data() + written, chunk, &n, nullptr) || n == 0) break;
            written += n;
        }
        // Closing the only write end is what gives the child its end of input, also when the input
        // is empty and the loop does not run.
        CloseHandle(in_write);
    });
    if (WaitForSingleObject(process.hProcess, kDeadlineMs) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 0xDEAD);
    // TerminateProcess returns before the process is gone, so this second wait makes sure that the
    // exit code read next is the final one.
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // With the child ended, its pipe ends are closed: a blocked write fails and the readers reach
    // the end. The buffers may be used only after these joins.
    writer.join();
    out_reader.join();
    err_reader.join();
    CloseHandle(out_read);
    CloseHandle(err_read);
    // Ended by the system (Ctrl-C, an exception, the deadline), not by an exit of its own.
    result.exit_code = code >= 0xC0000000u || code == 0xDEAD ? -1 : static_cast<int>(code);
    result.out = as_text(out_bytes);
    result.err = as_text(err_bytes);
    return result;
}


void write_whole(const std::string& path, const Bytes& bytes) {
    // CREATE_ALWAYS cuts an existing file to nothing, so no old tail stays behind shorter content.
    // Empty bytes skip the write and leave an empty file.
    HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) std::abort();
    DWORD written = 0;
    if (!bytes.empty() && (!WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
                           written != bytes.size()))
        std::abort();
    CloseHandle(h);
}

Bytes read_whole(const std::string& path) {
    Bytes bytes;
    // All sharing modes are granted, so that a file another process still has open for writing can
    // be read too.
    HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return bytes;
    uint8_t chunk[65536];
    DWORD got = 0;
    while (ReadFile(h, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    CloseHandle(h);
    return bytes;
}

// Named ".exe": CreateProcessW assumes no extension for the program it is given.
const std::string& builtin_program() {
    // Declared before the path, so it exists when the lambda below uses it. The copy is made once,
    // on the first call, and removed with its directory when the test process exits.
    static OwnedDirectory directory{make_temp_directory("drawport-builtin-")};
    static const std::string path = [] {
        const Bytes program = program_without_section(read_whole(shipped_program()));
        std::string copy = directory.path + "\\drawport.exe";
        write_whole(copy, program);
        return copy;
    }();
    return path;
}


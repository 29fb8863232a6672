// Handles, logs, the trace and the frame periods.
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <unordered_map>

#include "engine.h"

namespace velmaron {

namespace {

// Handles map to the objects they own. `next` is the handle the next registration gets; it starts
// at 1 so that 0 never names an object, which lets Destruct mark a destroyed handle by writing 0.
struct Registry {
    std::unordered_map<VHANDLE, std::unique_ptr<Object>> objects;
    VHANDLE next = 1;
};

// Never freed: objects that the game leaves alive stay reachable until the process ends.
Registry& Objects() {
    static Registry* registry = new Registry;
    return *registry;
}

// The state of both logs. The error log is opened again for each line, and `errorLogStarted`
// chooses between replacing and appending, so the first error after OpenLogs empties the old file.
struct Logs {
    bool writeErrorLog = false;
    bool errorLogStarted = false;
    std::string errorLog;
    FILE* traceLog = nullptr;
};

Logs& LogState() {
    static Logs* logs = new Logs;
    return *logs;
}

// Eight lower-case hex digits, zero-padded: 0x00FF0080 gives "00ff0080".
std::string Hex(D3DCOLOR color) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08" PRIx32, static_cast<uint32_t>(color));
    return buffer;
}

// One event per line: line breaks inside a text are written as "\n".
std::string OneLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // A CR is dropped, and an LF becomes the two characters backslash and n, so "a\r\nb" is
    // written as a\nb on one trace line.
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

// %g uses six significant digits and drops trailing zeros: 1.0f gives "1", 0.5f gives "0.5", and
// 1234567.0f gives "1.23457e+06".
std::string Float(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

}  // namespace

VHANDLE RegisterObject(std::unique_ptr<Object> object) {
    Registry& r = Objects();
    // The handle is taken before the counter moves on. If the counter wraps to 0 it skips to 1, so
    // 0 is never handed out.
    VHANDLE handle = r.next++;
    if (r.next == 0) r.next = 1;
    r.objects[handle] = std::move(object);
    return handle;
}

Object* FindObject(VHANDLE handle) {
    Registry& r = Objects();
    auto it = r.objects.find(handle);
    // Null for any handle not registered, 0 among them.
    return it == r.objects.end() ? nullptr : it->second.get();
}

void DestroyObject(VHANDLE handle) {
    Registry& r = Objects();
    auto it = r.objects.find(handle);
    if (it == r.objects.end()) return;
    // Take it out first: a destructor may look objects up.
    std::unique_ptr<Object> object = std::move(it->second);
    r.objects.erase(it);
    object.reset();
}

// Returns -1 and leaves *handle as it is when the pointer is null or the handle unknown. After
// destroying the object it zeroes the caller's handle, so a second Destruct on it gives -1.
long Destruct(VHANDLE* handle) {
    if (!handle) return -1;
    if (!FindObject(*handle)) return -1;
    DestroyObject(*handle);
    *handle = 0;
    return 0;
}

// ---- Logs ---------------------------------------------------------------------------------

namespace {

// A log that cannot be written has nowhere else to be named: stderr.
void SayLogNotWritten(const std::string& path, const std::string& why) {
    const std::string line = path + " is not written: " + why + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

void OpenLogs(bool writeErrorLog, const std::string& errorLog, bool writeTraceLog,
              const std::string& traceLog) {
    Logs& logs = LogState();
    // Calling OpenLogs again closes the trace log already open. The error-log path is resolved
    // even when that log is off, and its next line replaces the file.
    if (logs.traceLog) std::fclose(logs.traceLog);
    logs.traceLog = nullptr;
    logs.writeErrorLog = writeErrorLog && !errorLog.empty();
    logs.errorLog = CompatFilePath(CompatFile::Player, errorLog);
    logs.errorLogStarted = false;
    // Without a trace log, LogNote writes nothing.
    if (!writeTraceLog || traceLog.empty()) return;
    const std::string path = CompatFilePath(CompatFile::Player, traceLog);
    std::string why;
    logs.traceLog = CompatOpenWritableStream(path, CompatWrite::Replace, &why);
    // On failure traceLog stays null, so every note is dropped and only stderr names the failure.
    if (!logs.traceLog) SayLogNotWritten(path, why);
}

void CloseLogs() {
    Logs& logs = LogState();
    if (logs.traceLog) std::fclose(logs.traceLog);
    logs.traceLog = nullptr;
    logs.writeErrorLog = false;
}

void LogNote(const char* format, ...) {
    Logs& logs = LogState();
    if (!logs.traceLog) return;
    // Notes longer than the buffer are cut short by vsnprintf. Each note is flushed at once.
    char buffer[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::fputs(buffer, logs.traceLog);
    std::fputc('\n', logs.traceLog);
    std::fflush(logs.traceLog);
}

void LogError(const std::string& line) {
    Logs& logs = LogState();
    if (!logs.writeErrorLog) return;
    std::string why;
    // Each error line opens and closes the file: Replace for the first line, Append for the rest.
    FILE* f = CompatOpenWritableStream(
        logs.errorLog, logs.errorLogStarted ? CompatWrite::Append : CompatWrite::Replace, &why);
    if (!f) {
        // Named once; the errors still go to Trace.log and the box.
        SayLogNotWritten(logs.errorLog, why);
        LogNote("%s is not written: %s", logs.errorLog.c_str(), why.c_str());
        // After one failure the error log stays off until OpenLogs is called again.
        logs.writeErrorLog = false;
        return;
    }
    logs.errorLogStarted = true;
    std::fputs(line.c_str(), f);
    std::fputc('\n', f);
    std::fclose(f);
}

// ---- Trace --------------------------------------------------------------------------------

namespace trace_line {

// Every trace line starts with the frame number and a verb, for example "12 play 3".
std::string Play(int frame, int id) {
    return std::to_string(frame) + " play " + std::to_string(id);
}
std::string Stop(int frame, int id) {
    return std::to_string(frame) + " stop " + std::to_string(id);
}
std::string Text(int frame, int x, int y, D3DCOLOR color, const std::string& utf8) {
    return std::to_string(frame) + " text " + std::to_string(x) + " " + std::to_string(y) + " " + Hex(color) +
           " " + OneLine(utf8);
}
std::string Clear(int frame, D3DCOLOR color) {
    return std::to_string(frame) + " clear " + Hex(color);
}
std::string Present(int frame, int spriteDraws) {
    return std::to_string(frame) + " present " + std::to_string(spriteDraws);
}
// An empty entry is written as "-". From the matrix only the 2D part is written, _11,_12,_21,_22
// and then the translation _41,_42. For example: "5 sprite - 0,0,32,32 1,0,0,1,10,20 ffffffff".
std::string Sprite(int frame, const std::string& entry, const RECT& s, const D3DXMATRIX& m, D3DCOLOR color) {
    return std::to_string(frame) + " sprite " + (entry.empty() ? std::string("-") : entry) + " " +
           std::to_string(s.left) + "," + std::to_string(s.top) + "," + std::to_string(s.right) + "," +
           std::to_string(s.bottom) + " " + Float(m._11) + "," + Float(m._12) + "," + Float(m._21) + "," +
           Float(m._22) + "," + Float(m._41) + "," + Float(m._42) + " " + Hex(color);
}
std::string LoadSound(int frame, int id, const std::string& entry, bool ok) {
    return std::to_string(frame) + " load-sound " + std::to_string(id) + " " + entry +
           (ok ? " ok" : " missing");
}
std::string LoadTexture(int frame, const std::string& entry, bool ok) {
    return std::to_string(frame) + " load-texture " + entry + (ok ? " ok" : " missing");
}
std::string Screenshot(int frame, const std::string& path) {
    return std::to_string(frame) + " screenshot " + path;
}
std::string Error(int frame, const std::string& message) {
    return std::to_string(frame) + " error " + OneLine(message);
}
std::string Quit(int frame) {
    return std::to_string(frame) + " quit";
}

}  // namespace trace_line

bool TraceWriter::Open(const std::string& path, std::string* why) {
    Close();
    // Replace empties an existing trace file; a failure leaves m_File null and fills *why.
    m_File = CompatOpenWritableStream(path, CompatWrite::Replace, why);
    return m_File != nullptr;
}

void TraceWriter::Close() {
    if (m_File) std::fclose(m_File);
    m_File = nullptr;
}

// Write does not flush; lines reach the file at Flush, at Close or when the stream's buffer fills.
void TraceWriter::Write(const std::string& line) {
    if (!m_File) return;
    std::fwrite(line.data(), 1, line.size(), m_File);
    std::fputc('\n', m_File);
}

void TraceWriter::Flush() {
    if (m_File) std::fflush(m_File);
}

EngineState& Engine() {
    // Created once and never freed, like the object registry.
    static EngineState* state = new EngineState;
    return *state;
}

void Trace(const std::string& line) {
    Engine().trace.Write(line);
}
bool Tracing() {
    return Engine().trace.IsOpen();
}

// ---- Frame periods ------------------------------------------------------------------------

bool FramePeriods::SetRate(int framesPerSecond) {
    // A rate above 1000 would give periods of 0 ms. SetRate also restarts the sequence at its
    // first period.
    if (framesPerSecond <= 0 || framesPerSecond > 1000) return false;
    m_Rate = framesPerSecond;
    m_Index = 0;
    return true;
}

DWORD FramePeriods::Period(int index) const {
    // End of frame k at ceil(k * 1000 / rate) ms: whole milliseconds, no drift.
    auto end = [this](int64_t k) { return (k * 1000 + m_Rate - 1) / m_Rate; };
    // The index is taken modulo the rate. For 60: end(1)=1059/60=17, end(2)=2059/60=34 and
    // end(3)=3059/60=50, giving periods 17, 17, 16. end(60)=1000, so 60 periods sum to exactly
    // 1000.
    const int64_t k = index % m_Rate;
    return static_cast<DWORD>(end(k + 1) - end(k));
}

}  // namespace velmaron

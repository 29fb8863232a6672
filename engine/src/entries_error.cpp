// The Error family: one pending message with its source file and line, Error.log and
// Trace.log, the box that shows the message, and notes for Trace.log alone.
#include <cstdio>

#include "engine.h"

namespace velmaron {

class ErrorObject : public Object {
public:
    ~ErrorObject() override {
        if (m_OwnsLogs) CloseLogs();
    }
    void OpenLogsOnce(bool writeErrorLog, const char* errorLog, bool writeTraceLog, const char* traceLog) {
        OpenLogs(writeErrorLog, errorLog ? errorLog : "", writeTraceLog, traceLog ? traceLog : "");
        m_OwnsLogs = true;
    }

    std::string file;
    int line = 0;
    std::string message;

private:
    bool m_OwnsLogs = false;
};

namespace {
constexpr size_t kMessageLimit = 1024;
}

}  // namespace velmaron

using namespace velmaron;

extern "C" {

long VelmaronErrorConstructor(VHANDLE* handle, int writeErrorLog, const char* errorLog, int reserved,
                              const char* traceLog, int writeTraceLog) {
    ErrorObject* e = Construct<ErrorObject>(handle);
    e->OpenLogsOnce(writeErrorLog != 0, errorLog, writeTraceLog != 0, traceLog);
    return 0;
}

long VelmaronErrorDestructor(VHANDLE* handle) {
    return Destruct(handle);
}

long VelmaronErrorMessageBox(VHANDLE h, HWND owner) {
    ErrorObject* e = Find<ErrorObject>(h);
    if (!e) return -1;
    if (e->message.empty()) return 0;
    const std::string text = DisplayText(e->message.c_str());
    if (Engine().config.headless) {
        std::fprintf(stderr, "Error: %s\n", text.c_str());
        std::fflush(stderr);
    } else {
        MessageBoxA(owner, text.c_str(), "Error", MB_OK | MB_ICONERROR);
    }
    return 0;
}

long VelmaronErrorSetFileLine(VHANDLE h, const char* file, int line, int reserved) {
    ErrorObject* e = Find<ErrorObject>(h);
    if (!e) return -1;
    e->file = file ? file : "";
    e->line = line;
    return 0;
}

long VelmaronErrorSetErrMsgVaList(VHANDLE h, const char* format, va_list args) {
    ErrorObject* e = Find<ErrorObject>(h);
    if (!e || !format) return -1;
    char buffer[kMessageLimit];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    e->message = buffer;
    const std::string where = e->file.empty() ? std::string("?") : e->file;
    LogError(where + "(" + std::to_string(e->line) + "): " + e->message);
    LogNote("error at %s(%d): %s", where.c_str(), e->line, e->message.c_str());
    Trace(trace_line::Error(Engine().frame, DisplayText(e->message.c_str())));
    Engine().trace.Flush();
    return 0;
}

// A note, not an error: the text goes to Trace.log alone; nothing is left pending, so the
// game goes on and no box is shown at shut-down.
long VelmaronErrorSetMsgVaList(VHANDLE h, const char* format, va_list args) {
    if (!Find<ErrorObject>(h) || !format) return -1;
    char buffer[kMessageLimit];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    LogNote("%s", buffer);
    return 0;
}

BOOL VelmaronErrorIsString(VHANDLE h) {
    ErrorObject* e = Find<ErrorObject>(h);
    return e && !e->message.empty() ? TRUE : FALSE;
}

}  // extern "C"

#pragma once

#include <windows.h>

// Points this program's import of a kernel32 function at a stand-in while it lives, so
// that the code under test meets failures no disk at hand gives, unchanged.
class ImportSwap {
public:
    ImportSwap(const char* name, void* standIn);
    ~ImportSwap();
    ImportSwap(const ImportSwap&) = delete;
    ImportSwap& operator=(const ImportSwap&) = delete;

    // False where the program imports no such function.
    bool swapped() const { return slot_ != nullptr; }
    void* original() const { return original_; }

private:
    void write(void* function);

    void* original_;
    void** slot_;
};

#include "tests/mapfile/win32/importswap.h"

namespace {

// The entry of the import address table that holds function, nullptr where there is none.
void** slotOf(void* function)
{
    auto* const base = reinterpret_cast<BYTE*>(::GetModuleHandleW(nullptr));
    const auto* const dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* const nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!function || imports.VirtualAddress == 0)
        return nullptr;
    for (auto* module = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); module->Name;
         ++module) {
        // By now the loader has filled FirstThunk with resolved addresses, so the match is by
        // address; a zero entry ends the list.
        for (auto* entry = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->FirstThunk); entry->u1.Function;
             ++entry) {
            if (reinterpret_cast<void*>(entry->u1.Function) == function)
                return reinterpret_cast<void**>(&entry->u1.Function);
        }
    }
    return nullptr;
}

}  // namespace

ImportSwap::ImportSwap(const char* name, void* standIn)
    : original_(reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), name))),
      slot_(slotOf(original_))
{
    if (slot_)
        write(standIn);
}

ImportSwap::~ImportSwap()
{
    if (slot_)
        write(original_);
}

void ImportSwap::write(void* function)
{
    // The table's page may be read-only, so it is opened for the write only.
    DWORD old = 0;
    ::VirtualProtect(slot_, sizeof *slot_, PAGE_READWRITE, &old);
    *slot_ = function;
    ::VirtualProtect(slot_, sizeof *slot_, old, &old);
}

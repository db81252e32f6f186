/*
 * Writes the launcher's command, a name, an icon and the ID into a window's property store, and
 * takes them out again. Both directions open the store, pass each value through setProperty and
 * release the store. The ID is written last and removed first, so that the others are already
 * there while it is set.
 */
#include "desktop/relaunch.h"

#include <QCoreApplication>
#include <QDir>
#include <QWindow>

#include <cwchar>

#include <windows.h>

#include <objbase.h>
#include <propsys.h>
#include <shellapi.h>

namespace {

// The property set of PKEY_AppUserModel_ID and the relaunch properties (propkey.h).
constexpr GUID appUserModel = {0x9F4C2855, 0x9F79, 0x4B39, {0xA8, 0xD0, 0xE1, 0xD4, 0x2D, 0xE1, 0xD5, 0xF3}};
constexpr unsigned long relaunchCommand = 2;
constexpr unsigned long relaunchIconResource = 3;
constexpr unsigned long relaunchDisplayNameResource = 4;
constexpr unsigned long id = 5;

IPropertyStore* storeOf(QWindow& window)
{
    IPropertyStore* store = nullptr;
    if (FAILED(::SHGetPropertyStoreForWindow(reinterpret_cast<HWND>(window.winId()), IID_PPV_ARGS(&store))))
        return nullptr;
    return store;
}

// value empty: the property removed.
bool setProperty(IPropertyStore& store, unsigned long number, const std::wstring& value)
{
    PROPVARIANT variant;
    PropVariantInit(&variant);
    // An empty value leaves the variant VT_EMPTY, as PropVariantInit made it, and SetValue takes
    // that as removal.
    if (!value.empty()) {
        const std::size_t bytes = (value.size() + 1) * sizeof(wchar_t);
        variant.pwszVal = static_cast<wchar_t*>(::CoTaskMemAlloc(bytes));
        if (!variant.pwszVal)
            return false;
        std::wmemcpy(variant.pwszVal, value.c_str(), value.size() + 1);
        // PropVariantClear goes by this type when it frees the text, which therefore has to come
        // from CoTaskMemAlloc.
        variant.vt = VT_LPWSTR;
    }
    const bool set = SUCCEEDED(store.SetValue(PROPERTYKEY{appUserModel, number}, variant));
    ::PropVariantClear(&variant);
    return set;
}

std::wstring thisProgram()
{
    // Qt gives the path with forward slashes, but relaunchProperties looks for the last backslash.
    return QDir::toNativeSeparators(QCoreApplication::applicationFilePath()).toStdWString();
}

}  // namespace

std::vector<std::pair<unsigned long, std::wstring>> relaunchProperties(const std::wstring& program)
{
    // The backslash stays: C:\Z\zellora.exe gives C:\Z\. With no backslash, npos + 1 is 0 and
    // folder is empty.
    const std::wstring folder = program.substr(0, program.find_last_of(L'\\') + 1);
    return {
        {relaunchCommand, L"\"" + folder + L"zellora-start.exe\""},
        {relaunchDisplayNameResource, L"Zellora"},
        // The program's icon, resource 1 (desktop/windows/zellora.rc.in).
        {relaunchIconResource, program + L",-1"},
        {id, QStringLiteral(ZELLORA_APP_ID).toStdWString()},
    };
}

bool setRelaunchProperties(QWindow& window)
{
    IPropertyStore* store = storeOf(window);
    if (!store)
        return false;
    bool set = true;
    // setProperty stands before && so that one refused property does not keep the later ones from
    // being set.
    for (const auto& [number, value] : relaunchProperties(thisProgram()))
        set = setProperty(*store, number, value) && set;
    store->Release();
    return set;
}

void clearRelaunchProperties(QWindow& window)
{
    IPropertyStore* store = storeOf(window);
    if (!store)
        return;
    for (unsigned long number : {id, relaunchCommand, relaunchDisplayNameResource, relaunchIconResource})
        setProperty(*store, number, L"");
    store->Release();
}

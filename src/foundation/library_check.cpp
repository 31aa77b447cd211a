/*
 * Tests whether an ELF file holds all the bytes its own headers name, and loads a library with
 * that test around the loader. DamagedLibraryReason looks at the ident bytes and picks the 64-bit
 * or 32-bit elfReason. LoadLibraryChecked runs the test on a name that contains a path, loads
 * under MappingFaultGuard, then tests the file the loader really mapped. The guard and its signal
 * handler share the globals below, which must be filled before the handler is installed.
 */
#include "foundation/library_check.h"

#include "foundation/regular_file.h"

#include <QByteArray>
#include <QFile>
#include <QLibrary>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <mutex>
#include <unistd.h>

namespace foundation {

namespace {

// Finds the furthest file offset the headers name and compares it with aSize. The file must stand
// at offset 0 on entry, since the header is read from the current position.
template<typename Header, typename ProgramHeader> QString elfReason(QFile &aFile, qint64 aSize)
{
    Header header;
    if (aFile.read(reinterpret_cast<char *>(&header), sizeof header) != qint64(sizeof header))
        return QStringLiteral("it is cut short inside its header");
    const auto cut = [&](quint64 aEnd) {
        return QStringLiteral("it is cut short: %1 bytes where its headers name %2")
            .arg(aSize)
            .arg(aEnd);
    };
    // Widened to 64 bits before the sum: a table at 64 with 9 entries of 56 bytes ends at 64 + 504
    // = 568.
    const quint64 programEnd
        = quint64(header.e_phoff) + quint64(header.e_phnum) * header.e_phentsize;
    if (programEnd > quint64(aSize))
        return cut(programEnd);
    // The loop below reads whole ProgramHeader structures at steps of e_phentsize, so the two
    // sizes must agree.
    if (header.e_phentsize != sizeof(ProgramHeader))
        return QStringLiteral("its program headers are not of this system's size");
    quint64 end = programEnd;
    for (int i = 0; i < header.e_phnum; ++i) {
        ProgramHeader segment;
        if (!aFile.seek(qint64(header.e_phoff) + qint64(i) * header.e_phentsize)
            || aFile.read(reinterpret_cast<char *>(&segment), sizeof segment)
                != qint64(sizeof segment))
            return cut(programEnd);
        // p_filesz counts here, not p_memsz: the rest of a segment is zero-filled in memory and
        // needs no bytes from the file.
        if (segment.p_type == PT_LOAD || segment.p_type == PT_DYNAMIC)
            end = std::max<quint64>(end, quint64(segment.p_offset) + segment.p_filesz);
    }
    // The section table stands last in a library file: a file cut anywhere loses it.
    if (header.e_shoff != 0)
        end = std::max<quint64>(
            end, quint64(header.e_shoff) + quint64(header.e_shnum) * header.e_shentsize);
    // A file exactly as long as end is whole.
    return end > quint64(aSize) ? cut(end) : QString();
}

// The message of a fault while mapping, made before the loader runs: the handler may only
// write it.
std::array<char, 4096> gFaultMessage {};
std::size_t gFaultMessageLength = 0;
int gFaultExitCode = 2;
std::mutex gGuardMutex;

// Runs in signal context, so it keeps to write and _exit, which are async-signal-safe. Returning
// instead would repeat the faulting access.
extern "C" void endOnMappingFault(int)
{
    [[maybe_unused]] const ssize_t written
        = ::write(STDERR_FILENO, gFaultMessage.data(), gFaultMessageLength);
    ::_exit(gFaultExitCode);
}

// Holds the fault handler while the loader maps a library.
class MappingFaultGuard
{
public:
    MappingFaultGuard(const QString &aText, int aExitCode)
        : m_lock(gGuardMutex)
    {
        // The message and exit code are complete before sigaction makes the handler reachable.
        // Text beyond the 4096 bytes of the buffer is dropped.
        const QByteArray text = aText.toLocal8Bit();
        gFaultMessageLength = std::min<std::size_t>(std::size_t(text.size()), gFaultMessage.size());
        std::memcpy(gFaultMessage.data(), text.constData(), gFaultMessageLength);
        gFaultExitCode = aExitCode;
        struct sigaction action
        {
        };
        action.sa_handler = endOnMappingFault;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &m_previous);
    }
    // The body runs before m_lock is destroyed, so the former handler is back before another guard
    // can install its own.
    ~MappingFaultGuard() { ::sigaction(SIGBUS, &m_previous, nullptr); }
    MappingFaultGuard(const MappingFaultGuard &) = delete;
    MappingFaultGuard &operator=(const MappingFaultGuard &) = delete;

private:
    std::lock_guard<std::mutex> m_lock;
    struct sigaction m_previous
    {
    };
};

// The file the loader mapped for the library, found through one of its symbols' addresses.
QString mappedFile(QLibrary &aLibrary)
{
    // RTLD_NOLOAD gives a handle only for a library that is already mapped. It also adds a
    // reference, which dlclose gives back.
    void *handle
        = ::dlopen(QFile::encodeName(aLibrary.fileName()).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return aLibrary.fileName();
    struct link_map *map = nullptr;
    QString file = aLibrary.fileName();
    if (::dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && *map->l_name)
        file = QFile::decodeName(map->l_name);
    ::dlclose(handle);
    return file;
}

} // namespace

QString DamagedLibraryReason(const QString &aPath)
{
    QFile file(aPath);
    if (!OpenRegularFile(file))
        return QString();
    const qint64 size = file.size();
    std::array<unsigned char, EI_NIDENT> ident {};
    if (file.read(reinterpret_cast<char *>(ident.data()), EI_NIDENT) != EI_NIDENT
        || std::memcmp(ident.data(), ELFMAG, SELFMAG) != 0)
        return QStringLiteral("it is not a library file");
    // The header structures begin with the ident bytes just read, so elfReason needs the file back
    // at its start.
    file.seek(0);
    if (ident[EI_CLASS] == ELFCLASS64)
        return elfReason<Elf64_Ehdr, Elf64_Phdr>(file, size);
    if (ident[EI_CLASS] == ELFCLASS32)
        return elfReason<Elf32_Ehdr, Elf32_Phdr>(file, size);
    return QStringLiteral("it is not a library file of a known class");
}

bool LoadLibraryChecked(QLibrary &aLibrary, const QString &aWhat, int aExitCode, QString *aError)
{
    const auto fail = [&](const QString &aText) {
        if (aError)
            *aError = aText;
        return false;
    };
    // A file named by its path is looked at first; one found by the loader's search, once
    // mapped and before any of its code runs.
    const QString named = aLibrary.fileName();
    if (named.contains(QLatin1Char('/'))) {
        const QString reason = DamagedLibraryReason(named);
        if (!reason.isEmpty())
            return fail(named + QStringLiteral(" is damaged: ") + reason);
    }
    bool loaded;
    {
        // The inner block ends the guard right after load(), so a later SIGBUS meets the previous
        // handler again.
        const MappingFaultGuard guard(
            QStringLiteral("Veltrane stopped: %1 (%2) is damaged, it is cut short.\nNo merged "
                           "output was written.\n")
                .arg(aWhat, named),
            aExitCode);
        loaded = aLibrary.load();
    }
    if (!loaded)
        return fail(aLibrary.errorString());
    const QString mapped = mappedFile(aLibrary);
    const QString reason = DamagedLibraryReason(mapped);
    if (!reason.isEmpty()) {
        // None of its code has run: it stays mapped, unused, to the end of the process.
        return fail(mapped + QStringLiteral(" is damaged: ") + reason);
    }
    return true;
}

} // namespace foundation

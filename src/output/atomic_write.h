// Writing a file all or nothing: the bytes go to a temporary file beside the target, which
// replaces the target only once every byte is on the disk. A failure at any step (a full disk,
// a folder that cannot be written, a target that is not a regular file) leaves an existing
// target as it was, removes the temporary file and says why. Once the target is replaced its
// folder is put on the disk as well, so that the new name survives a power loss; a failure of
// that last step is reported too, though the target is already the new file.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <string_view>

namespace output {

// Writes the bytes to the path. A target that is a symbolic link is written through the link;
// a target that exists but is not a regular file (a folder, a device, a pipe) is refused.
// Returns false on failure with the reason in aError when given.
[[nodiscard]] bool SaveBytesAtomically(const QByteArray &aBytes, const QString &aPath,
                                       QString *aError = nullptr);

// What writes a file's content: it is handed a sink that writes one piece of the content and
// gives false once a write failed (the producer may stop then).
using ContentSink = std::function<bool(std::string_view aPiece)>;
using ContentProducer = std::function<void(const ContentSink &aSink)>;

// As SaveBytesAtomically, with the content written piece by piece by aProduce, so that it is
// never held whole. Once it is on the disk the target is replaced only if aReplaceTarget (when
// given) says so; it may wait for a verdict reached meanwhile. Otherwise the temporary file is
// removed, the target stays as it was and false is returned.
[[nodiscard]] bool SaveProducedAtomically(const QString &aPath, QString *aError,
                                          const ContentProducer &aProduce,
                                          const std::function<bool()> &aReplaceTarget = {});

// What writes a file's content and may find, part way, that it must start it over: aStartOver
// drops every byte written so far, so that what follows is the whole content. It gives false,
// and the write fails, when it could not (or a write before it failed).
using StartOver = std::function<bool()>;
using RestartingProducer
    = std::function<void(const ContentSink &aSink, const StartOver &aStartOver)>;

// As SaveProducedAtomically, for a producer that may start the content over.
[[nodiscard]] bool SaveRestartingProducerAtomically(const QString &aPath, QString *aError,
                                                    const RestartingProducer &aProduce,
                                                    const std::function<bool()> &aReplaceTarget
                                                    = {});

} // namespace output

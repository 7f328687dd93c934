/*
 * Feeds a file to libzip through a callback and sums the bytes as they pass. create() allocates
 * the state, then libzip drives callback() with one command at a time: open resets the sum, read
 * extends it, and close hands it to the caller's variable. The free command deletes the state.
 */
#include "tool/zip/crc_file_source.h"

#include <zlib.h>

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace CrcFileSource {

namespace {

struct State {
    QFile file;
    uint32_t* crc = nullptr;
    uLong running = 0;
    zip_error_t error;
};

// Keeps the reason in the state, where libzip collects it with ZIP_SOURCE_ERROR after seeing -1.
zip_int64_t fail(State* state, int code)
{
    zip_error_set(&state->error, code, errno);
    return -1;
}

zip_int64_t callback(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* state = static_cast<State*>(userdata);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        if (!state->file.open(QIODevice::ReadOnly))
            return fail(state, ZIP_ER_OPEN);
        // Starts over on every open, so a second pass does not continue the earlier sum.
        state->running = crc32(0, nullptr, 0);
        return 0;
    case ZIP_SOURCE_READ: {
        const qint64 read = state->file.read(static_cast<char*>(data), qint64(length));
        if (read < 0)
            return fail(state, ZIP_ER_READ);
        state->running = crc32(state->running, static_cast<const Bytef*>(data), uInt(read));
        return read;
    }
    case ZIP_SOURCE_CLOSE:
        state->file.close();
        *state->crc = uint32_t(state->running);
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &state->error);
        if (!stat)
            return -1;
        // Asks by file name, so the answer does not depend on the file being open.
        const QFileInfo info(state->file.fileName());
        if (!info.exists())
            return fail(state, ZIP_ER_READ);
        zip_stat_init(stat);
        stat->size = zip_uint64_t(info.size());
        stat->mtime = time_t(info.lastModified().toSecsSinceEpoch());
        // Tells libzip which fields are filled in; the others keep their initial values.
        stat->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&state->error, data, length);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&state->error);
        delete state;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // The list ends at -1. Seeking is not offered, so libzip can only read forward.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&state->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace

zip_source_t* create(zip_t* archive, const QString& path, uint32_t* crc)
{
    auto* state = new State;
    state->file.setFileName(path);
    state->crc = crc;
    zip_error_init(&state->error);
    zip_source_t* source = zip_source_function(archive, callback, state);
    // Without a source no free command will come, so the state is released here.
    if (!source) {
        zip_error_fini(&state->error);
        delete state;
    }
    return source;
}

} // namespace CrcFileSource

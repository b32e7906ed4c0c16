/*
 * Packs and unpacks gzip streams with zlib and zip archives with libzip, wholly in memory. Both
 * gzip directions run through Drain and accept only a stream that reached its end. The zip side
 * wraps byte buffers as libzip sources, whose ownership passes between the smart pointers here and
 * the archive. Data that cannot be read throws, so a caller gets a complete result or none.
 */
#include "platform/compression.h"

#define ZLIB_CONST
#include <zip.h>
#include <zlib.h>

#include <memory>

#include "base/exception.h"
#include "platform/file_system.h"

namespace {

/// The largest window, plus 16 to ask zlib for the gzip wrapper.
constexpr int GzipWindowBits = MAX_WBITS + 16;
constexpr size_t ChunkSize = 1 << 16;
/// 2000-01-02: any fixed day that the zip format can hold in every time zone.
constexpr time_t FixedFileTime = 946'771'200;

using SourcePtr = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using ArchivePtr = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// The stream borrows `bytes`, which must outlive it. It may be copied only before its init call,
// after which zlib's state points back to it.
z_stream StreamOver(std::string_view bytes) {
  z_stream stream{};
  stream.next_in = reinterpret_cast<const Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  return stream;
}

/// Calls `step` until it stops answering `Z_OK`, collecting what it produces. Returns its last answer.
int Drain(z_stream& stream, int (*step)(z_streamp, int), int flush, std::string& output) {
  char chunk[ChunkSize];
  int code = Z_OK;
  // The limit is checked between chunks, so the output can pass it by up to one chunk. Stopping
  // there leaves `Z_OK` as the answer, which callers treat as failure just like an error.
  while (code == Z_OK && output.size() <= MaxUnpackedBytes) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    code = step(&stream, flush);
    output.append(chunk, sizeof chunk - stream.avail_out);
  }
  return code;
}

// The 0 tells libzip neither to free nor to copy the buffer, so the bytes must stay alive as long
// as the source is read.
SourcePtr MemorySource(std::string_view bytes) {
  return {zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free};
}

ArchivePtr OpenArchive(const SourcePtr& source, int flags) {
  ArchivePtr archive(zip_open_from_source(source.get(), flags, nullptr), zip_discard);
  if (!archive) throw FormatException("The data is not a zip archive.");
  // The archive has taken over the caller's reference.
  zip_source_keep(source.get());
  return archive;
}

std::string ReadEntry(zip_t* archive, zip_uint64_t index, size_t limit) {
  const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, index, 0), zip_fclose);
  std::string bytes;
  char chunk[ChunkSize];
  // The checksum is only verified by the read that finds the end.
  while (const zip_int64_t count = file ? zip_fread(file.get(), chunk, sizeof chunk) : -1) {
    if (count < 0) throw FormatException("The zip archive is damaged.");
    bytes.append(chunk, static_cast<size_t>(count));
    if (bytes.size() > limit) throw FormatException("The zip archive is too large.");
  }
  return bytes;
}

}  // namespace

std::string Gzip::Compress(std::string_view bytes) {
  z_stream stream = StreamOver(bytes);
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY);
  std::string packed;
  const int code = Drain(stream, deflate, Z_FINISH, packed);
  deflateEnd(&stream);
  if (code != Z_STREAM_END) throw IOException("The data cannot be compressed.");
  return packed;
}

std::string Gzip::Decompress(std::string_view bytes) {
  z_stream stream = StreamOver(bytes);
  inflateInit2(&stream, GzipWindowBits);
  std::string plain;
  const int code = Drain(stream, inflate, Z_NO_FLUSH, plain);
  inflateEnd(&stream);
  // Input that is cut short ends with a buffer error instead of `Z_STREAM_END`, so it is refused
  // too.
  if (code != Z_STREAM_END) throw FormatException("The data is not a complete gzip stream.");
  return plain;
}

bool Gzip::HasMagic(std::string_view bytes) { return bytes.starts_with("\x1F\x8B"); }

std::vector<ZipEntry> Zip::Unpack(std::string_view bytes) {
  // libzip would take no bytes at all for an empty archive.
  if (bytes.empty()) throw FormatException("The data is not a zip archive.");
  const SourcePtr source = MemorySource(bytes);
  const ArchivePtr archive = OpenArchive(source, ZIP_RDONLY);
  std::vector<ZipEntry> entries;
  size_t room = MaxUnpackedBytes;
  const auto count = static_cast<zip_uint64_t>(zip_get_num_entries(archive.get(), 0));
  for (zip_uint64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(archive.get(), i, 0);
    // The name is checked before the folder test, so a folder's bad name also refuses the archive.
    if (!name || !Path::IsSafeRelative(name)) throw FormatException("The zip archive holds an unsafe file name.");
    if (std::string_view(name).ends_with('/')) continue;
    entries.push_back({name, ReadEntry(archive.get(), i, room)});
    // The limit covers all entries together, as each one leaves less room for the next. ReadEntry
    // throws beyond `room`, so this cannot wrap below zero.
    room -= entries.back().Bytes.size();
  }
  return entries;
}

std::string Zip::Pack(const std::vector<ZipEntry>& entries) {
  // libzip writes nothing for an archive without entries; this is the bare end record.
  if (entries.empty()) return std::string("PK\5\6").append(18, '\0');
  const SourcePtr target = MemorySource({});
  ArchivePtr archive = OpenArchive(target, ZIP_TRUNCATE);
  for (const ZipEntry& entry : entries) {
    // The entry's bytes are read only when the archive is closed, so `entries` must stay unchanged
    // until then.
    SourcePtr content = MemorySource(entry.Bytes);
    const zip_int64_t index = zip_file_add(archive.get(), entry.Name.c_str(), content.get(), ZIP_FL_ENC_UTF_8);
    // A second entry of the same name fails here. After a failure `content` is still ours to free;
    // after success it belongs to the archive.
    if (index < 0)
      throw IOException("Cannot add '" + entry.Name + "' to a zip archive: " + zip_strerror(archive.get()));
    (void)content.release();
    // With a fixed time, the moment of packing leaves no trace in the bytes.
    zip_file_set_mtime(archive.get(), static_cast<zip_uint64_t>(index), FixedFileTime, 0);
  }
  // Closing writes the archive into `target` and frees it, hence the release below. If it fails,
  // the archive is still ours and is discarded.
  if (zip_close(archive.get()) != 0) throw IOException(zip_strerror(archive.get()));
  (void)archive.release();

  zip_stat_t status;
  // The size is known only after the close. The source is still there because OpenArchive kept a
  // reference of its own.
  zip_source_stat(target.get(), &status);
  std::string bytes(status.size, '\0');
  zip_source_open(target.get());
  zip_source_read(target.get(), bytes.data(), bytes.size());
  zip_source_close(target.get());
  return bytes;
}

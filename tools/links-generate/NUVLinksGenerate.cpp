// nuv_links_generate: writes a links file of COUNT links, for the tests and
// for trying the browser on a large product:
//   nuv_links_generate COUNT FILE
// Row i (from 0): pointing document "Assembly <i % 1000>.product", pointed
// document "Part <(i * 7) % 5000>.part", link type "Instance", "Reference" or
// none (i % 3), status "OK", "Out of date", "Not loaded" or "Broken" (i % 4),
// element "Element <i>".
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace {

// The count as written: decimal digits alone, within a long; -1 otherwise.
long ParseCount(const char* iText) {
  if (*iText < '0' || *iText > '9') return -1;
  char* end = nullptr;
  errno = 0;
  const long count = std::strtol(iText, &end, 10);
  if (errno == ERANGE || *end != '\0') return -1;
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  const long count = argc == 3 ? ParseCount(argv[1]) : -1;
  if (count < 0) {
    std::fprintf(stderr, "usage: nuv_links_generate COUNT FILE (COUNT: a number of links)\n");
    return 2;
  }
  std::FILE* file = std::fopen(argv[2], "wb");
  if (!file) {
    std::fprintf(stderr, "nuv_links_generate: cannot write %s: %s\n", argv[2],
                 std::generic_category().message(errno).c_str());
    return 1;
  }
  static const char* const kTypes[] = {"Instance", "Reference", ""};
  static const char* const kStatuses[] = {"OK", "Out of date", "Not loaded", "Broken"};
  std::fputs("Pointing document,Pointed document,Link type,Status,Element\r\n", file);
  // The reason of the first write that failed (a full disk, a closed pipe).
  int error = 0;
  for (long i = 0; i < count && !error; ++i) {
    if (std::fprintf(file, "Assembly %ld.product,Part %ld.part,%s,%s,Element %ld\r\n", i % 1000,
                     (i * 7) % 5000, kTypes[i % 3], kStatuses[i % 4], i) < 0) {
      error = errno ? errno : EIO;
    }
  }
  errno = 0;
  if (std::ferror(file) && !error) error = errno ? errno : EIO;
  if (std::fclose(file) != 0 && !error) error = errno ? errno : EIO;
  if (error) {
    std::fprintf(stderr, "nuv_links_generate: cannot write %s: %s\n", argv[2],
                 std::generic_category().message(error).c_str());
    return 1;
  }
  return 0;
}

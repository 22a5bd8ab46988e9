// nuv_links_generate: writes a links file of COUNT links, for the tests and
// for trying the browser on a large product:
//   nuv_links_generate COUNT FILE
// Row i (from 0): pointing document "Assembly <i % 1000>.product", pointed
// document "Part <(i * 7) % 5000>.part", link type "Instance", "Reference" or
// none (i % 3), status "OK", "Out of date", "Not loaded" or "Broken" (i % 4),
// element "Element <i>".
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: nuv_links_generate COUNT FILE\n");
    return 2;
  }
  const long count = std::strtol(argv[1], nullptr, 10);
  std::FILE* file = std::fopen(argv[2], "wb");
  if (!file || count < 0) {
    std::fprintf(stderr, "nuv_links_generate: cannot write %s\n", argv[2]);
    return 1;
  }
  static const char* const kTypes[] = {"Instance", "Reference", ""};
  static const char* const kStatuses[] = {"OK", "Out of date", "Not loaded", "Broken"};
  std::fputs("Pointing document,Pointed document,Link type,Status,Element\r\n", file);
  for (long i = 0; i < count; ++i) {
    std::fprintf(file, "Assembly %ld.product,Part %ld.part,%s,%s,Element %ld\r\n", i % 1000,
                 (i * 7) % 5000, kTypes[i % 3], kStatuses[i % 4], i);
  }
  const bool failed = std::fclose(file) != 0;
  return failed ? 1 : 0;
}

// Under AddressSanitizer, an allocation that cannot be had gives null, as it
// does without it: the platform asks the allocator without an exception
// before it makes room of a size a caller chose, and the tests of that ask
// for more than any machine has.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NUV_TESTS_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define NUV_TESTS_UNDER_ASAN 1
#endif

#if defined(NUV_TESTS_UNDER_ASAN)
extern "C" const char* __asan_default_options() {
  return "allocator_may_return_null=1";
}
#endif

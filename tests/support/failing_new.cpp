// Preloaded into a run of the program under test, this makes operator new
// fail, as on a machine that has run out of memory: from its Nth use after
// main() has begun on (N from TESSALUM_TEST_FAIL_NEW), outside the opening of
// a module. Without the variable it never fails.
#include <dlfcn.h>

#include <cstdlib>
#include <new>

namespace {

using MainFunction = int (*)(int, char**, char**);
using StartMainFunction = int (*)(MainFunction, int, char**, void (*)(), void (*)(), void (*)(), void*);

MainFunction program_main = nullptr;
long allocations_left = -1;  // negative: never fail
bool opening_module = false;

int CountingMain(int argc, char** argv, char** environment) {
  const char* count = std::getenv("TESSALUM_TEST_FAIL_NEW");
  if (count != nullptr) allocations_left = std::atol(count);
  return program_main(argc, argv, environment);
}

}  // namespace

// Static constructors allocate before main(), out of the program's reach: the
// count starts with main() itself.
extern "C" int __libc_start_main(MainFunction main, int argc, char** argv, void (*init)(), void (*fini)(),
                                 void (*rtld_fini)(), void* stack_end) {
  program_main = main;
  const auto start = reinterpret_cast<StartMainFunction>(::dlsym(RTLD_NEXT, "__libc_start_main"));
  return start(CountingMain, argc, argv, init, fini, rtld_fini, stack_end);
}

// The static constructors of a module run inside the loader, which no
// exception can pass: memory that runs out there ends any C++ program. The
// count skips them, as it skips those before main().
extern "C" void* dlopen(const char* file, int mode) {
  using OpenFunction = void* (*)(const char*, int);
  static const auto open = reinterpret_cast<OpenFunction>(::dlsym(RTLD_NEXT, "dlopen"));
  opening_module = true;
  void* module = open(file, mode);
  opening_module = false;
  return module;
}

void* operator new(std::size_t size) {
  if (allocations_left == 0 && !opening_module) throw std::bad_alloc();
  if (allocations_left > 0 && !opening_module) --allocations_left;
  if (void* block = std::malloc(size != 0 ? size : 1)) return block;
  throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

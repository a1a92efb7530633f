// How long the page and its service worker wait for the network, in
// milliseconds. The C++ never fetches; the build writes these for the page
// (page_facts_writer.cpp), so that they are kept in one place.
#pragma once

namespace tessalum {

// A lesson file that has not come by then is missing.
inline constexpr int kLessonFetchDeadlineMs = 8000;
// A main program's page that has not answered by then is not there.
inline constexpr int kProgramCheckDeadlineMs = 8000;
// A cmi5 LMS's record store that has not answered a request by then does not
// answer: the student is told that results are not being recorded.
inline constexpr int kRecordStoreDeadlineMs = 10000;
// The service worker takes a page from its cache when the network has not
// given it by then: a network that connects and then says nothing is as good
// as none.
inline constexpr int kWorkerPageDeadlineMs = 10000;
// The service worker plays its kept copy of a lesson file when the network has
// not given it by then, which must be within the page's own deadline for it.
inline constexpr int kWorkerLessonDeadlineMs = 5000;
static_assert(kWorkerLessonDeadlineMs < kLessonFetchDeadlineMs);
// The player's module (tessalum.js and tessalum.wasm) that has not come by
// then, on a page that a service worker keeps, is taken from the kept
// version: the page loads again with this query, and the worker gives it
// and all its files from its cache, of one version.
inline constexpr int kModuleFetchDeadlineMs = 8000;
inline constexpr const char* kCachedVersionQuery = "cached-version";

}  // namespace tessalum

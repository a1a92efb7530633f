# Run when the site has been put together (cmake -P, with SITE, WORKER and
# LIST): writes the service worker from its template WORKER into SITE, with
# the site's files and their version, a hash of every file's name and
# contents, so that any change to the site makes a new version that replaces
# the old whole; then writes LIST, every file of the site one a line (the
# service worker included), for whatever packs the site.
file(GLOB_RECURSE site_files LIST_DIRECTORIES false RELATIVE "${SITE}" "${SITE}/*")
list(REMOVE_ITEM site_files service-worker.js)
list(SORT site_files)
set(digests "")
set(quoted "")
foreach(file IN LISTS site_files)
  file(SHA256 "${SITE}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
  list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 SITE_VERSION)
list(JOIN quoted ", " SITE_FILES)
configure_file("${WORKER}" "${SITE}/service-worker.js" @ONLY)
list(APPEND site_files service-worker.js)
list(SORT site_files)
list(JOIN site_files "\n" listed)
file(WRITE "${LIST}" "${listed}\n")

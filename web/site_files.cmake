# Run when the site has been put together (cmake -P, with SITE, WORKER,
# WORKER_FACTS, LIST and LEFT_ALONE): writes the service worker from its
# template WORKER into SITE, with its deadlines (WORKER_FACTS, which the
# build writes from the C++), the files it keeps and their version, a hash
# of every such file's name and contents, so that any change to them makes a
# new version that replaces the old whole. The folders of LEFT_ALONE (the teachers' lesson
# editor) are not kept: the worker leaves them to the network. Then writes
# LIST, every file of the site one a line (the service worker included), for
# whatever packs the site, and the same list into the site as EDITOR_LIST
# (listed in itself), for the lesson editor's SCORM packages.
include("${WORKER_FACTS}")
file(GLOB_RECURSE site_files LIST_DIRECTORIES false RELATIVE "${SITE}" "${SITE}/*")
list(REMOVE_ITEM site_files service-worker.js)
list(SORT site_files)
set(kept_files ${site_files})
set(left_alone "")
foreach(folder IN LISTS LEFT_ALONE)
  list(FILTER kept_files EXCLUDE REGEX "^${folder}/")
  list(APPEND left_alone "'${folder}/'")
endforeach()
list(JOIN left_alone ", " SITE_LEFT_ALONE)
set(digests "")
set(quoted "")
foreach(file IN LISTS kept_files)
  file(SHA256 "${SITE}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
  list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 SITE_VERSION)
list(JOIN quoted ", " SITE_FILES)
configure_file("${WORKER}" "${SITE}/service-worker.js" @ONLY)
list(APPEND site_files service-worker.js ${EDITOR_LIST})
list(SORT site_files)
list(JOIN site_files "\n" listed)
file(WRITE "${LIST}" "${listed}\n")
file(WRITE "${SITE}/${EDITOR_LIST}" "${listed}\n")

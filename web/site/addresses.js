// The addresses the page plays from, chosen by its query: ?course= names the
// course's folder and ?vaq= the main program's page. Only addresses of the
// page's own site are taken, so that a link cannot make the page fetch from,
// or send the student to, another site.

// A same-origin address relative to the page at `location`, or null for any
// other site.
export function sameOriginAddress(relative, location) {
  try {
    const address = new URL(relative, location.href);
    return address.origin === location.origin ? address : null;
  } catch (error) {
    return null;
  }
}

// The course's folder as the query names it, relative to the page.
function courseFolderAsGiven(location) {
  const folder = new URLSearchParams(location.search).get('course') || 'course/';
  return folder.endsWith('/') ? folder : folder + '/';
}

export function courseFolder(location) {
  return sameOriginAddress(courseFolderAsGiven(location), location);
}

// The course's whole address, of whatever site, as text: what its place is
// kept under, so that no two courses share one (another site's, which the
// page does not play, included).
export function courseAddress(location) {
  const folder = courseFolderAsGiven(location);
  try {
    return new URL(folder, location.href).href;
  } catch (error) {
    return folder;
  }
}

// A folder's page by its full name: a host that serves files, as object
// stores do, serves no folder's index.
export function programAddress(location) {
  const page = new URLSearchParams(location.search).get('vaq') || 'VAQ/';
  return sameOriginAddress(page.endsWith('/') ? page + 'index.html' : page, location);
}

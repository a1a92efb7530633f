// What this copy of the site was packed as: nothing, for the site itself. A
// SCORM package carries its own copy of this module, which tessalum-lesson
// package writes: the package's version, whose run-time the page looks for
// first, and the extension its lesson files are named with.
export const kSitePackage = null;

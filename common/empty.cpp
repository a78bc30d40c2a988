// Placeholder unit for folders that have no sources yet.

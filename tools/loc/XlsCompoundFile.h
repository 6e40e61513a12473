// The container of an Excel 97-2003 workbook (".xls"): a compound file (the sector file system of OLE
// documents) holding the workbook stream. Before the file goes to the .xls reader (FreeXL, in a helper
// process of its own) its container is checked here, by our own code, sector by sector: header, the
// sector allocation tables and their chains, the directory and every stream's chain. FreeXL reads names
// and chains without such checks (a directory entry that declares a name longer than the 64 bytes an
// entry has made it read 64 KB past its buffer); a file that fails here never reaches it.
//
// What is checked, after the published layout of compound files:
// - the signature, byte order mark, version 3 (512-byte sectors) or 4 (4096-byte sectors) with its
//   sector size, 64-byte mini sectors and the mini stream cutoff of 4096 bytes;
// - the allocation table's own sectors (header list and the chain of extension sectors) inside the file;
// - every chain (directory, mini allocation table, mini stream, each stream) inside the file or the mini
//   stream, without loops, and long enough for the size it carries;
// - every directory entry: a name of at most 32 UTF-16 characters (64 bytes with its end mark), a known
//   type, links to entries that exist; the first entry is the root;
// - a stream named "Workbook" (or "Book", the older name) exists.
#pragma once
#include <string>

// False with the reason (in Turkish, for the user) when the file at path is no sound compound file with a
// workbook stream; the file is only read.
bool CheckXlsCompoundFile(const std::string& path, std::string& error);

// Package helo shows coments.
package helo

//go:build linux && amd64
// +build linux,amd64
//go:generate stringer -type=Kind
//nolint:errcheck
//export HeloWrold
// Note: a coment with a colon is prose.
//TODO: fix the wrold
//sys	Fchdir(fd int) (err error)
//lint:ignore SA1019 reason

/* A block coment
   over sevral lines, /* not nested
*/ var x = 1 /* inline */ + 2 // trailing coment

// Doc coment for a wrold function.
func wrold() {} /* open at the end

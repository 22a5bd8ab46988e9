# Reads a header whose comments are plain // lines, as the project writes
# them, and gives Doxygen the same text with its comment markers; the headers
# themselves carry no markup. The file's first comment block documents the
# file and, when it begins with the name of a class that the file declares
# ("// NUVFecCombo: ..."), that class too; a block of // lines documents the
# declaration under it, a // comment after a declaration on its line that
# declaration; section lines ("// --- name ---") stay plain comments.
BEGIN {
  while ((getline text < ARGV[1]) > 0) {
    if (text ~ /^class /) {
      n = split(text, words, /[ \t]+/)
      for (i = 2; i <= n; ++i) declared[words[i]] = 1
    }
  }
  close(ARGV[1])
  head = 1
}
head && /^\/\// {
  block[++count] = $0
  next
}
head {
  head = 0
  if (count > 0) {
    name = block[1]
    sub(/^\/\/ /, "", name)
    sub(/:.*/, "", name)
    if (name in declared) {
      print "/** \\file"
      print "The declaration of class " name ". */"
      print "/** \\class " name
    } else {
      print "/** \\file"
    }
    for (i = 1; i <= count; ++i) {
      text = block[i]
      sub(/^\/\/ ?/, "", text)
      print text
    }
    print "*/"
  }
}
# After a comment block, the declarations that follow it without a blank
# line are held: when there are several, the block documents each (a member
# group, whose text Doxygen gives every member of it).
function flush(  i) {
  if (held == 0) return
  if (statements > 1) print "///@{"
  for (i = 1; i <= held; ++i) print heldLines[i]
  if (statements > 1) print "///@}"
  held = 0
  statements = 0
}
{
  line = $0
  if (line ~ /^[ \t]*\/\/ ---.*---[ \t]*$/) { flush(); print line; holding = 0; next }
  if (line ~ /^[ \t]*\/\//) {
    flush()
    sub(/\/\//, "///", line)
    print line
    holding = 1
    next
  }
  # A comment after code: "code;  // text" (no quote before it on the line).
  if (line ~ /^[^"\/]*[^ \t\/][ \t]+\/\/ /) sub(/[ \t]+\/\/ /, "  ///< ", line)
  if (holding && line !~ /^[ \t]*$/ && line !~ /^[ \t]*(public|private|protected):/ &&
      line !~ /[{}][ \t]*;?[ \t]*$/) {
    heldLines[++held] = line
    if (line ~ /;([ \t]*\/\/\/<.*)?$/ || line ~ /^#define /) ++statements
    next
  }
  flush()
  holding = 0
  print line
}
END { flush() }

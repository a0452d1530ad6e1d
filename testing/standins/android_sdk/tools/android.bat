#!/bin/sh
# Stand-in for the old Android SDK's project tool ("tools\android.bat"), a
# POSIX shell script under that name. "update project --path <folder>" writes
# <folder>/build.xml, an ant project named after the <name> of the folder's
# .project: its targets "debug" and "release" pack the manifest, resources and
# sources into bin/<name>-<mode>-unsigned.apk (ant's zip task); "debug" copies
# it to bin/<name>-debug.apk, "release" signs it into bin/<name>-release.apk
# with jarsigner when key.store and key.alias are set (the passwords reach
# jarsigner through its environment, never its command line).
# Every run appends its arguments, one per line after a "--" line, to the
# file named by KORVATH_STANDIN_RECORD when that is set.
if [ -n "$KORVATH_STANDIN_RECORD" ]; then
  { echo "-- $0"; for a in "$@"; do echo "$a"; done; } >> "$KORVATH_STANDIN_RECORD"
fi
if [ "$1" != "update" ] || [ "$2" != "project" ] || [ "$3" != "--path" ] || [ -z "$4" ]; then
  echo "Usage: android update project --path <folder>" >&2
  exit 1
fi
dir=$4
if [ ! -f "$dir/AndroidManifest.xml" ]; then
  echo "Error: $dir is not a valid project (AndroidManifest.xml not found)." >&2
  exit 1
fi
name=$(sed -n 's:.*<name>\([A-Za-z0-9_.-]*\)</name>.*:\1:p' "$dir/.project" 2>/dev/null | head -n 1)
[ -n "$name" ] || name=App
cat > "$dir/build.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<project name="$name" default="debug" basedir=".">
  <target name="-debug-mode"><property name="build.mode" value="debug"/></target>
  <target name="-release-mode"><property name="build.mode" value="release"/></target>
  <target name="-pack">
    <mkdir dir="bin"/>
    <zip destfile="bin/\${ant.project.name}-\${build.mode}-unsigned.apk" basedir="."
         includes="AndroidManifest.xml,res/**,src/**"/>
  </target>
  <target name="-sign-check">
    <condition property="has.key"><and><isset property="key.store"/><isset property="key.alias"/></and></condition>
  </target>
  <target name="-sign" if="has.key">
    <exec executable="jarsigner" failonerror="true">
      <env key="KV_STORE_PASS" value="\${key.store.password}"/>
      <env key="KV_KEY_PASS" value="\${key.alias.password}"/>
      <arg value="-keystore"/><arg value="\${key.store}"/>
      <arg value="-storepass:env"/><arg value="KV_STORE_PASS"/>
      <arg value="-keypass:env"/><arg value="KV_KEY_PASS"/>
      <arg value="-signedjar"/><arg value="bin/\${ant.project.name}-release.apk"/>
      <arg value="bin/\${ant.project.name}-release-unsigned.apk"/>
      <arg value="\${key.alias}"/>
    </exec>
  </target>
  <target name="debug" depends="-debug-mode,-pack">
    <copy file="bin/\${ant.project.name}-debug-unsigned.apk" tofile="bin/\${ant.project.name}-debug.apk"
          overwrite="true"/>
  </target>
  <target name="release" depends="-release-mode,-pack,-sign-check,-sign"/>
</project>
XML
echo "Updated file $dir/build.xml"

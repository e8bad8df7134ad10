@echo off
rem Starts Reel Archivist in the current directory with its launch token.
reel-archivist /Vantel

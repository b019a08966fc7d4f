// SPDX-License-Identifier: MIT
// What the lockfile lets npm ci install: puppeteer-core 24, the last major
// that runs on the Node of Debian 12 (18) and 13 (20), and no package that
// runs a script at install, as the full puppeteer does to download a browser
// of its own: the tests drive Debian's.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {it} from 'node:test';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const lock = JSON.parse(fs.readFileSync(path.join(here, 'package-lock.json'), 'utf8'));
const manifest = JSON.parse(fs.readFileSync(path.join(here, 'package.json'), 'utf8'));

it('pins puppeteer-core 24 exactly, and installs no browser', () => {
  assert.match(manifest.dependencies['puppeteer-core'], /^24\.\d+\.\d+$/);
  const packages = Object.entries(lock.packages).filter(([where]) => where);
  assert.equal(lock.packages['node_modules/puppeteer-core'].version, manifest.dependencies['puppeteer-core']);
  assert.deepEqual(packages.filter(([, entry]) => entry.hasInstallScript).map(([where]) => where), []);
  assert.deepEqual(packages.map(([where]) => where).filter(where => /(^|\/)puppeteer$/.test(where)), []);
});

// The page served as a web host serves it: Debian's nginx on a free loopback port, with its own
// configuration, prefix and logs in a folder of its own, configured as the README advises any
// host: the WebAssembly type, compressed text, index.html and sw.js revalidated at every visit
// and a Content Security Policy that allows no inline script and no eval.
//   const host = await serveWithNginx(pageDir); host.address ... await host.stop();
'use strict';
const { spawn } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');

const kNginx = ['/usr/sbin/nginx', '/usr/bin/nginx'].find((file) => fs.existsSync(file));

// The scripts written into index.html, by their SHA-256: the policy names each one, so that no
// other inline script runs.
function inlineScriptHashes(pageDir) {
  const html = fs.readFileSync(path.join(pageDir, 'index.html'), 'utf8');
  return [...html.matchAll(/<script(?![^>]*\bsrc=)[^>]*>([\s\S]*?)<\/script>/g)]
    .map(([, body]) => `'sha256-${crypto.createHash('sha256').update(body, 'utf8').digest('base64')}'`);
}

function contentSecurityPolicy(pageDir) {
  return [`default-src 'self'`, `script-src 'self' 'wasm-unsafe-eval' ${inlineScriptHashes(pageDir).join(' ')}`.trim(),
          `style-src 'self' 'unsafe-inline'`, `img-src 'self' data: blob:`, `object-src 'none'`, `base-uri 'none'`,
          `frame-ancestors 'none'`].join('; ');
}

// The configuration the README gives, for the page's folder and this test's port and folder.
function configuration(pageDir, port, prefix, cache) {
  const headers = (cache) => `
      add_header Cache-Control "${cache}" always;
      add_header X-Content-Type-Options nosniff always;
      add_header Content-Security-Policy "${contentSecurityPolicy(pageDir)}" always;`;
  // Run by root, nginx would serve as "nobody", who may not read a test's own folders.
  const user = process.getuid && process.getuid() === 0 ? `user ${os.userInfo().username};\n` : '';
  return `${user}daemon off;
worker_processes 1;
pid ${prefix}/nginx.pid;
error_log ${prefix}/error.log warn;
events { worker_connections 64; }
http {
  access_log off;
  client_body_temp_path ${prefix}/body;
  proxy_temp_path ${prefix}/proxy;
  fastcgi_temp_path ${prefix}/fastcgi;
  uwsgi_temp_path ${prefix}/uwsgi;
  scgi_temp_path ${prefix}/scgi;
  types {
    text/html html; text/css css; text/javascript js; application/wasm wasm; image/png png;
    image/svg+xml svg; application/manifest+json webmanifest;
  }
  default_type application/octet-stream;
  gzip on;
  gzip_min_length 256;
  gzip_types text/css text/javascript application/wasm image/svg+xml application/manifest+json;
  server {
    listen 127.0.0.1:${port};
    root ${pageDir};
    index index.html;
    # The page's files are not named by their version: each is revalidated (a 304 when unchanged),
    # and the service worker keeps them for the page's next opening.
    location / {${headers(cache)}
    }
  }
}
`;
}

function freePort() {
  return new Promise((done, failed) => {
    const probe = net.createServer();
    probe.on('error', failed);
    probe.listen(0, '127.0.0.1', () => { const { port } = probe.address(); probe.close(() => done(port)); });
  });
}

// `cache`: the Cache-Control the files are sent with; a test may serve as a careless host does.
async function serveWithNginx(pageDir, { cache = 'no-cache' } = {}) {
  if (!kNginx) throw new Error('nginx is not installed: scripts/setup.sh test installs it');
  const prefix = fs.mkdtempSync(path.join(os.tmpdir(), 'battlecalc-nginx-'));
  for (let attempt = 0; ; ++attempt) {
    const port = await freePort();
    fs.writeFileSync(path.join(prefix, 'nginx.conf'), configuration(path.resolve(pageDir), port, prefix, cache));
    const server = spawn(kNginx, ['-p', prefix, '-c', path.join(prefix, 'nginx.conf'), '-e', path.join(prefix, 'error.log')],
                         { stdio: ['ignore', 'ignore', 'pipe'] });
    let said = '';
    server.stderr.on('data', (data) => { said += data; });
    const exited = new Promise((done) => server.on('exit', done));
    // Up once it answers; a port taken meanwhile by another program: another port.
    const up = await new Promise((done) => {
      const deadline = Date.now() + 10000;
      const knock = () => {
        const socket = net.connect(port, '127.0.0.1', () => { socket.destroy(); done(true); });
        socket.on('error', () => (server.exitCode !== null || Date.now() > deadline ? done(false) : setTimeout(knock, 50)));
      };
      knock();
    });
    if (up) {
      return {
        address: `http://127.0.0.1:${port}/`,
        port,
        // Stops the server: its listener and its connections.
        stop: async () => {
          if (server.exitCode === null && server.signalCode === null) { server.kill('SIGTERM'); await exited; }
          fs.rmSync(prefix, { recursive: true, force: true });
        },
      };
    }
    if (server.exitCode === null) { server.kill('SIGTERM'); await exited; }
    const log = fs.existsSync(path.join(prefix, 'error.log')) ? fs.readFileSync(path.join(prefix, 'error.log'), 'utf8') : '';
    if (attempt >= 3 || !/Address already in use/.test(said + log))
      throw new Error(`nginx did not start: ${said}${log}`);
  }
}

module.exports = { serveWithNginx, contentSecurityPolicy };
